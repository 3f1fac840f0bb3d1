#pragma once
// The system's fonts set up once, before a target's first input is read.
// fontconfig loads its configuration on first use and keeps a few blocks of
// that load which nothing points to afterwards. libFuzzer checks an input
// for leaks when it allocates more than it frees, and so charged those
// blocks to whichever input first drew a text; loaded here while the leak
// checker looks away, they are charged to none. Whatever an input itself
// leaks is still found.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define KV_FUZZ_LECKPRUEFUNG 1
#endif
#endif

#include "platform/freetypefonts.h"

namespace kv::fuzz {

inline void schrifteneinrichten() {
#ifdef KV_FUZZ_LECKPRUEFUNG
  __lsan::ScopedDisabler wegsehen;
#endif
  (void)platform::fontConfiguration();
}

}  // namespace kv::fuzz
