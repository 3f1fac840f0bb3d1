#pragma once
// The window of a macro dialog: real widgets made from the dialog model
// (makrodialog.h), shown until a button or the close box closes it; what the
// user entered goes back into the model before the results are written.
namespace kv::macro {

// Fills the model's hooks: showing the dialog and measuring captions.
void makrodialogforminstallieren();

}  // namespace kv::macro
