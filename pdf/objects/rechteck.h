// The integer rectangle shared by the metafile walk and the document objects.
#pragma once
#include <cstdint>

namespace kv::pdf {

struct TKPRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

}  // namespace kv::pdf
