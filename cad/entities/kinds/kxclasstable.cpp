/*
 * Collects the entity model's creatable classes in one table and brings the model up and down with
 * it. Start-up first installs the hooks through which external references, texts, table blocks and
 * line types do their work, then hands the table to the counted start-up routine. Shutdown passes
 * that routine's counterpart the function that releases the class registry. Each start-up needs
 * its own shutdown, since only the last one does the work.
 */
#include "cad/entities/kinds/kxclasstable.h"

#include "cad/entities/kinds/kxacadtables.h"
#include "cad/entities/kinds/kxattribs.h"
#include "cad/entities/kinds/kxboundary.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxdimensions.h"
#include "cad/entities/kinds/kxdimstyles.h"
#include "cad/entities/kinds/kxfills.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/kinds/kxhelix.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxleaders.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmlines.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/kinds/kxregistry.h"
#include "cad/entities/kinds/kxsplines.h"
#include "cad/entities/kinds/kxtablegen.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/kinds/kxtolerance.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/kinds/kxviewports.h"
#include "cad/entities/kinds/kxxref.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxdictionaries.h"
#include "cad/entities/model/kxentity.h"
#include "cad/entities/model/kxstartup.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

namespace kxclasstable {

// One line per class that can be created from its type name.
const TkxClass* const Classes[] = {
    &Tkx2DArc::ClassInfo,
    &Tkx2DBoundaryList::ClassInfo,
    &Tkx2DCurve::ClassInfo,
    &Tkx2DLine::ClassInfo,
    &Tkx2DPoints::ClassInfo,
    &Tkx2DPolyline::ClassInfo,
    &TkxCADFill::ClassInfo,
    &TkxCADGradientPolygon::ClassInfo,
    &TkxCADHatch::ClassInfo,
    &TkxCADHelix::ClassInfo,
    &TkxCADMLine::ClassInfo,
    &TkxCADMPolygon::ClassInfo,
    &TkxCADPolyPolygon::ClassInfo,
    &TkxCADWipeout::ClassInfo,
    &TkxDXFAcadTable::ClassInfo,
    &TkxDXFAcadTableStyle::ClassInfo,
    &TkxDXFArc::ClassInfo,
    &TkxDXFAttdef::ClassInfo,
    &TkxDXFAttrib::ClassInfo,
    &TkxDXFBlock::ClassInfo,
    &TkxDXFCircle::ClassInfo,
    &TkxDXFConverter::ClassInfo,
    &TkxDXFDictionary::ClassInfo,
    &TkxDXFDimension::ClassInfo,
    &TkxDXFDimensionStyle::ClassInfo,
    &TkxDXFEllipse::ClassInfo,
    &TkxDXFEntity::ClassInfo,
    &TkxDXFField::ClassInfo,
    &TkxDXFFieldList::ClassInfo,
    &TkxDXFGroup::ClassInfo,
    &TkxDXFImageDef::ClassInfo,
    &TkxDXFImageEnt::ClassInfo,
    &TkxDXFInsert::ClassInfo,
    &TkxDXFLayer::ClassInfo,
    &TkxDXFLayout::ClassInfo,
    &TkxDXFLeader::ClassInfo,
    &TkxDXFLine::ClassInfo,
    &TkxDXFLineType::ClassInfo,
    &TkxDXFLWPolyline::ClassInfo,
    &TkxDXFMText::ClassInfo,
    &TkxDXFObjectEntity::ClassInfo,
    &TkxDXFOle2Frame::ClassInfo,
    &TkxDXFOwneredItem::ClassInfo,
    &TkxDXFPoint::ClassInfo,
    &TkxDXFPolyline::ClassInfo,
    &TkxDXFProxy::ClassInfo,
    &TkxDXFSection::ClassInfo,
    &TkxDXFShape::ClassInfo,
    &TkxDXFSolid::ClassInfo,
    &TkxDXFSortEntsTable::ClassInfo,
    &TkxDXFSpline::ClassInfo,
    &TkxDXFStyle::ClassInfo,
    &TkxDXFSurface::ClassInfo,
    &TkxDXFTable::ClassInfo,
    &TkxDXFText::ClassInfo,
    &TkxDXFTolerance::ClassInfo,
    &TkxDXFVertex::ClassInfo,
    &TkxDXFViewport::ClassInfo,
    &TkxDXFVport::ClassInfo,
    &TkxDXFXref::ClassInfo,
    &TkxFlatHatch::ClassInfo,
    &TkxFlatPoly::ClassInfo,
    &TkxMLineStyle::ClassInfo,
    &TkxMVertex::ClassInfo,
};

}  // namespace kxclasstable

// The span views a constant array that lives as long as the program, so callers may keep it. Its
// length follows the array: a new class needs just its include and one line, and the entries stand
// in alphabetical order, ignoring case. The B-rep classes are not in the table, so start-up does
// not register them from here.
std::span<const TkxClass* const> EntityModelClasses() { return kxclasstable::Classes; }

bool StartupEntityModel() {
  // External references, the texts' MText stand-ins, the table blocks and
  // the texts of complex line types work through hooks.
  InstallXrefHooks();
  // The hooks are installed on every call, ahead of the counter, so a nested start-up that returns
  // false has installed them again too.
  InstallMTextHooks();
  InstallTableGeneratorHooks();
  // Complex line types draw their embedded texts and shapes as text strokes.
  InstallLineTypeTextHooks();
  // Comes last, so the hooks are in place before the classes are registered. The result tells
  // whether this call was the one that did the work.
  return StartupEntityModelWith(EntityModelClasses());
}

// The release function is only handed over here, not called, which leaves the moment of its use to
// the counted shutdown. The hooks are not removed at this point.
bool ShutdownEntityModel() { return ShutdownEntityModelWith(&ReleaseEntityClassRegistry); }

}  // namespace kv::cad
