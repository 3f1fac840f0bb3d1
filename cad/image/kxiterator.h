#pragma once
// A pass of its own over every layout of a CAD image, knowing where each
// entity lands: TkxIteratorBase walks the layouts through the entity model
// with its own walk record (the matrices of the block references entered so
// far) and hands every entity to a processor. TkxRotateImage is the
// processor that stores raster pictures placed at a quarter turn already
// turned, so that they can be drawn axis-aligned.

#include <cstdint>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/model/kxlayouts.h"

namespace kv::cad {

class TkxCADImage;
class TkxDXFConverter;
class TkxDXFEntity;
class TkxGraphic;
class TkxIteratorBase;

// What a pass does with each entity.
class TkxIteratorProc {
 public:
  TkxIteratorProc() = default;
  virtual ~TkxIteratorProc();
  TkxIteratorProc(const TkxIteratorProc&) = delete;
  TkxIteratorProc& operator=(const TkxIteratorProc&) = delete;

  // Called for every entity; a non-zero result enters block references.
  virtual int32_t ProcessEntity(TkxDXFEntity* Entity);
  // Called after the children of a block reference; 1.
  virtual int32_t ProcessEnd(TkxDXFEntity* Entity);

  TkxIteratorBase* GetIterator() const { return Iterator; }
  // The drawing being walked; null without an iterator.
  TkxDXFConverter* GetConverter() const;
  // The matrix that places the current entity; null without an iterator.
  const TFMatrix* GetMatrix() const;
  // The point through the current matrix (unchanged without an iterator).
  TFPoint TransformPoint(const TFPoint& P) const;

 private:
  friend class TkxIteratorBase;
  TkxIteratorBase* Iterator = nullptr;
};

class TkxIteratorBase {
 public:
  // Makes itself the processor's iterator; the processor is not owned.
  explicit TkxIteratorBase(TkxIteratorProc* Processor);
  virtual ~TkxIteratorBase();
  TkxIteratorBase(const TkxIteratorBase&) = delete;
  TkxIteratorBase& operator=(const TkxIteratorBase&) = delete;

  // Walks every layout of the image, each through its own matrix times the
  // initial matrix. False (and nothing done) unless Image is a CAD image and
  // a processor is set.
  bool Iterate(TkxGraphic* Image);

  TkxIteratorProc* GetProcessor() const { return Processor; }
  TkxDXFConverter* GetConverter() const { return Converter; }
  const TkxIterateState& GetState() const { return State; }

 protected:
  // Gives the drawing its previous walk record back.
  virtual void EndIterate(TkxCADImage& Image);
  // Keeps the drawing's walk record and puts its own in its place.
  virtual void BeginIterate(TkxCADImage& Image);
  // The identity.
  virtual TFMatrix GetInitialMatrix() const;

 private:
  TkxIterateState* PreviousState = nullptr;
  TkxDXFConverter* Converter = nullptr;
  TkxIterateState State;
  TkxIteratorProc* Processor = nullptr;
};

// Turns the picture of every raster image placed at a quarter turn (U not
// along +X, V along +Y after the walk's matrix) so that the image keeps its
// look and is placed axis-aligned. Mirrored and freely turned images are
// left alone.
class TkxRotateImage : public TkxIteratorProc {
 public:
  int32_t ProcessEntity(TkxDXFEntity* Entity) override;
};

}  // namespace kv::cad
