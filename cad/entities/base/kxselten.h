#pragma once
// Members most objects of a class leave empty: a text (the name of a block
// not found yet, an element's id) and a list (an insert's attributes). Each
// lies apart, made when it is first given, so that an object without one
// pays a pointer for it.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::cad {

class TkxSeltenerText {
 public:
  TkxSeltenerText() = default;
  TkxSeltenerText(const TkxSeltenerText& Other) { *this = Other; }
  TkxSeltenerText& operator=(const TkxSeltenerText& Other) {
    if (this != &Other) Text = Other.Text ? std::make_unique<std::string>(*Other.Text) : nullptr;
    return *this;
  }
  TkxSeltenerText& operator=(std::string_view Value) {
    if (Value.empty())
      Text.reset();
    else
      Text = std::make_unique<std::string>(Value);
    return *this;
  }
  TkxSeltenerText& operator=(const char* Value) { return *this = std::string_view(Value); }
  TkxSeltenerText& operator=(const std::string& Value) { return *this = std::string_view(Value); }
  bool empty() const { return !Text; }
  void clear() { Text.reset(); }
  const std::string& str() const {
    static const std::string none;
    return Text ? *Text : none;
  }
  operator const std::string&() const { return str(); }
  friend bool operator==(const TkxSeltenerText& A, const TkxSeltenerText& B) { return A.str() == B.str(); }
  friend bool operator==(const TkxSeltenerText& A, std::string_view B) { return A.str() == B; }

 private:
  std::unique_ptr<std::string> Text;
};

// The parts of a vector its users take, over a vector made at the first
// item; its iterators are pointers.
template <class T>
class TkxSelteneListe {
 public:
  TkxSelteneListe() = default;
  TkxSelteneListe(const TkxSelteneListe& Other) { *this = Other; }
  TkxSelteneListe& operator=(const TkxSelteneListe& Other) {
    if (this != &Other) Items = Other.empty() ? nullptr : std::make_unique<std::vector<T>>(*Other.Items);
    return *this;
  }
  std::size_t size() const { return Items ? Items->size() : 0; }
  bool empty() const { return !Items || Items->empty(); }
  T* begin() { return Items ? Items->data() : nullptr; }
  T* end() { return begin() + size(); }
  const T* begin() const { return Items ? Items->data() : nullptr; }
  const T* end() const { return begin() + size(); }
  T& operator[](std::size_t I) { return (*Items)[I]; }
  const T& operator[](std::size_t I) const { return (*Items)[I]; }
  // Forgets the items and their memory.
  void clear() { Items.reset(); }
  void reserve(std::size_t N) {
    if (N > 0) list().reserve(N);
  }
  void push_back(const T& V) { list().push_back(V); }
  void insert(const T* At, const T& V) {
    const std::size_t i = At ? std::size_t(At - begin()) : 0;
    list().insert(Items->begin() + std::ptrdiff_t(i), V);
  }
  void erase(const T* At) {
    const std::size_t i = std::size_t(At - begin());
    Items->erase(Items->begin() + std::ptrdiff_t(i));
    if (Items->empty()) Items.reset();
  }
  const std::vector<T>& vector() const {
    static const std::vector<T> none;
    return Items ? *Items : none;
  }

 private:
  std::vector<T>& list() {
    if (!Items) Items = std::make_unique<std::vector<T>>();
    return *Items;
  }
  std::unique_ptr<std::vector<T>> Items;
};

}  // namespace kv::cad
