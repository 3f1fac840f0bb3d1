#pragma once
// Compare functions of the typed lists: TkxTypeComparer compares values,
// TkxPointerTypeComparer the values behind two item addresses. All return a
// negative number when the first argument sorts before the second.

#include <cstdint>
#include <string>

#include "cad/entities/base/kxdefs.h"

namespace kv::cad {

// 1 when X > 1e-9, -1 when X < -1e-9, else 0.
int32_t SignEps(double X);

struct TkxTypeComparer {
  static int32_t CmpDouble(double A, double B);
  static int32_t CmpSingle(float A, float B);
  static int32_t CmpF2DPoint(const void* P1, const void* P2);
  static int32_t CmpFPointXY(const void* P1, const void* P2);
  static int32_t CmpFPoint(const void* P1, const void* P2);
  static int32_t CmpDoubleExact(const void* P1, const void* P2);
  static int32_t CmpSecondDouble(const void* P1, const void* P2);
  static int32_t CmpF2DPointYX(const void* P1, const void* P2);
  static int32_t CmpInt64(int64_t A, int64_t B);
  static int32_t CmpInt64Values(int64_t A, int64_t B);
  static int32_t CmpInteger(int32_t A, int32_t B);
  static int32_t CmpCardinal(uint32_t A, uint32_t B);
  static int32_t CmpPointer(const void* A, const void* B);
  // Case-insensitive unless CaseSensitive; UTF-8 text, compared by code point.
  static int32_t CmpString(const std::string& S1, const std::string& S2, bool CaseSensitive);
};

struct TkxPointerTypeComparer {
  static int32_t CmpDouble(const void* P1, const void* P2);
  static int32_t CmpSingle(const void* P1, const void* P2);
  static int32_t CmpInt64(const void* P1, const void* P2);
  static int32_t CmpInteger(const void* P1, const void* P2);
  static int32_t CmpPointer(const void* P1, const void* P2);
  static int32_t CmpF2DPoint(const void* P1, const void* P2);
  static int32_t CmpFPoint(const void* P1, const void* P2);
  static int32_t CmpDoubleExact(const void* P1, const void* P2);
  static int32_t CmpF2DPointYX(const void* P1, const void* P2);
};

}  // namespace kv::cad
