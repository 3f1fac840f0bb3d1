#pragma once
// The memory of the drawing database's entities. A drawing holds millions of
// small objects of a few sizes; each taken from the general heap costs a
// header and, in a fresh process, a page fault per 4 KB. Here they are cut
// from slabs of 64 KB (from the large-array memory, which lies on huge
// pages), one slab per size rounded up to 8 bytes (above 512 bytes to 64),
// without a header per object. A freed object's cell is given out again for
// the same size; a slab whose objects are all freed goes back (one empty
// slab per size is kept), so closing a drawing frees its memory as before.
//
// The items of lists that live as long as their entity (the points of an
// imported outline) may come from slabs of their own in the same way.
//
// Larger objects, and every object in a build with the address checker,
// come from the general heap.
#include <cstddef>
#include <cstdint>

namespace kv::cad {

// The largest object cut from a slab.
inline constexpr std::size_t ZellenGroesstesObjekt = 4096;

// `Bytes` bytes for an object, aligned to 16 when Bytes is a multiple of 16,
// else to 8; throws std::bad_alloc.
void* ZelleHolen(std::size_t Bytes);
// Gives back what ZelleHolen gave for the same size.
void ZelleFreigeben(void* P, std::size_t Bytes) noexcept;

// The items of a list: a block of `Neu` bytes (Neu > 0) holding the first
// min(Alt, Neu) bytes of `P`, a block of `Alt` bytes from this function (or
// null, Alt 0). `P` is given back unless it is returned. Throws
// std::bad_alloc, leaving `P` as it was.
void* ListenspeicherAendern(void* P, std::size_t Alt, std::size_t Neu);
// Gives back a block of ListenspeicherAendern with its size.
void ListenspeicherFreigeben(void* P, std::size_t Bytes) noexcept;

// What the entities' slabs hold now: objects alive in them, and slabs (empty spare
// ones included).
struct TkxZellenStand {
  std::size_t Objekte = 0;
  std::size_t Platten = 0;
};
TkxZellenStand ZellenStand();

}  // namespace kv::cad
