#pragma once
// The line-style unit hands its services to the main window: the line-style
// dialog and the application of the offered styles.
namespace kv::properties {

void linienstileinstallieren();

}  // namespace kv::properties
