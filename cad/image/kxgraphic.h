#pragma once
// A small picture interface of our own: something with a size in pixels
// that can be loaded from a stream or a file, saved, assigned from another
// picture, drawn onto a canvas and that tells a listener when it changed or
// how far a long operation has come.

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace kv::platform {
class Canvas;
struct Rect;
}  // namespace kv::platform

namespace kv::cad {

// Raised when a picture cannot take over another one (or be copied into a
// target it does not know).
class EkxGraphicAssignError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised when a picture file cannot be opened or created.
class EkxGraphicFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Stages of a long operation reported through OnProgress.
enum class TkxProgressStage : uint8_t { Starting = 0, Running = 1, Ending = 2 };

class TkxGraphic {
 public:
  TkxGraphic() = default;
  virtual ~TkxGraphic() = default;
  TkxGraphic(const TkxGraphic&) = delete;
  TkxGraphic& operator=(const TkxGraphic&) = delete;

  // Name of the picture's class, used in messages.
  virtual std::string GetClassName() const { return "TkxGraphic"; }
  // A new empty picture of the same class (the virtual constructor);
  // nullptr for a class that cannot make one.
  virtual std::unique_ptr<TkxGraphic> CreateNew() const { return nullptr; }

  // Takes over Source; the base knows no picture and raises
  // EkxGraphicAssignError.
  virtual void Assign(const TkxGraphic& Source);
  // Copies this picture into Dest; the base hands over to Dest.Assign.
  virtual void AssignTo(TkxGraphic& Dest) const;

  virtual void Draw(platform::Canvas& Canvas, const platform::Rect& R) = 0;
  virtual bool GetEmpty() const = 0;
  virtual int32_t GetWidth() const = 0;
  virtual int32_t GetHeight() const = 0;
  virtual void SetWidth(int32_t Value) = 0;
  virtual void SetHeight(int32_t Value) = 0;

  // Opens the file for reading and reads it through LoadFromStream;
  // EkxGraphicFileError when it cannot be opened.
  virtual void LoadFromFile(const std::string& FileName);
  // Creates the file (replacing an existing one) and writes SaveToStream.
  virtual void SaveToFile(const std::string& FileName) const;
  virtual void LoadFromStream(std::istream& Stream) = 0;
  virtual void SaveToStream(std::ostream& Stream) const = 0;
  virtual void LoadFromClipboardFormat() {}
  virtual void SaveToClipboardFormat() const {}

  // Called after every change of the picture.
  std::function<void(TkxGraphic& Sender)> OnChange;
  // Called while a long operation runs (per cent 0..100).
  std::function<void(TkxGraphic& Sender, TkxProgressStage Stage, uint8_t Percent, const std::string& Message)>
      OnProgress;

 protected:
  // Tells the change listener.
  virtual void Changed();
  // Fires OnProgress.
  virtual void Progress(TkxProgressStage Stage, uint8_t Percent, const std::string& Message);
};

}  // namespace kv::cad
