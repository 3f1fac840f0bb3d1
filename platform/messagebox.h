#pragma once
// Message boxes with the usual icons and button sets. In the program they are
// Qt dialogs; tests install a recorder that answers as told.
#include <deque>
#include <string>
#include <vector>

namespace kv::platform {

enum class MsgIcon { Error, Warning, Confirmation, Information };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, YesNoCancelHelp };
enum class MsgResult { OK, Cancel, Yes, No, Help };

class MessageBoxHandler {
 public:
  virtual ~MessageBoxHandler() = default;
  virtual MsgResult show(const std::string& text, const std::string& caption, MsgIcon icon, MsgButtons buttons) = 0;
};

// Shows a message box (modal) and returns the button the user chose.
MsgResult messageBox(const std::string& text, MsgIcon icon, MsgButtons buttons, const std::string& caption = "Kartevo");

// Replaces the handler; nullptr brings back the Qt dialog. Returns the previous one.
MessageBoxHandler* setMessageBoxHandler(MessageBoxHandler* handler);

// Records every message box and answers from a queue (then with the first
// button of the set). Installs itself for its lifetime.
class MessageBoxRecorder : public MessageBoxHandler {
 public:
  struct Entry {
    std::string text, caption;
    MsgIcon icon;
    MsgButtons buttons;
  };
  MessageBoxRecorder();
  ~MessageBoxRecorder() override;
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  MsgResult show(const std::string& text, const std::string& caption, MsgIcon icon, MsgButtons buttons) override;

  std::vector<Entry> shown;
  std::deque<MsgResult> answers;

 private:
  MessageBoxHandler* previous_;
};

}  // namespace kv::platform
