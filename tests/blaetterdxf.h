#pragma once
// A damaged DXF drawing whose layouts claim blocks in a way no CAD program
// writes: sheet "A" draws from the block of record 21, sheet "B" from that
// of record 22, and a second layout "B" again from record 21's block, the
// one sheet "A" draws from. Its model space holds one line from (0, 0) to
// (400, 100).
#include <string>

namespace kv::test {

inline std::string blaetterdxf() {
  return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n"
         "0\nBLOCK_RECORD\n5\n1F\n2\n*Model_Space\n"
         "0\nBLOCK_RECORD\n5\n21\n2\n*Paper_Space0\n"
         "0\nBLOCK_RECORD\n5\n22\n2\n*Paper_Space1\n"
         "0\nENDTAB\n0\nENDSEC\n"
         "0\nSECTION\n2\nBLOCKS\n"
         "0\nBLOCK\n5\n30\n330\n21\n8\n0\n2\n*Paper_Space0\n70\n0\n10\n0\n20\n0\n0\nENDBLK\n"
         "0\nBLOCK\n5\n31\n330\n22\n8\n0\n2\n*Paper_Space1\n70\n0\n10\n0\n20\n0\n0\nENDBLK\n"
         "0\nENDSEC\n"
         "0\nSECTION\n2\nOBJECTS\n"
         "0\nLAYOUT\n5\n40\n330\n21\n100\nAcDbLayout\n1\nA\n"
         "0\nLAYOUT\n5\n41\n330\n22\n100\nAcDbLayout\n1\nB\n"
         "0\nLAYOUT\n5\n42\n330\n21\n100\nAcDbLayout\n1\nB\n"
         "0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n400\n21\n100\n0\nENDSEC\n0\nEOF\n";
}

}  // namespace kv::test
