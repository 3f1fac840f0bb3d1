#include "cad/entities/kinds/kxclasstable.h"

#include "cad/entities/kinds/kxattribs.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxdimstyles.h"
#include "cad/entities/kinds/kxhelix.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxleaders.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmlines.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxregistry.h"
#include "cad/entities/kinds/kxsplines.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxdictionaries.h"
#include "cad/entities/model/kxentity.h"
#include "cad/entities/model/kxstartup.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

namespace kxclasstable {

// One line per class that can be created from its type name. The
// dimension styles join with their own header.
const TkxClass* const Classes[] = {
    &TkxDXFArc::ClassInfo,
    &TkxDXFBlock::ClassInfo,
    &TkxDXFCircle::ClassInfo,
    &TkxDXFConverter::ClassInfo,
    &TkxDXFDictionary::ClassInfo,
    &TkxDXFEllipse::ClassInfo,
    &TkxDXFEntity::ClassInfo,
    &TkxDXFField::ClassInfo,
    &TkxDXFFieldList::ClassInfo,
    &TkxDXFGroup::ClassInfo,
    &TkxDXFInsert::ClassInfo,
    &TkxDXFLayer::ClassInfo,
    &TkxDXFLayout::ClassInfo,
    &TkxDXFLine::ClassInfo,
    &TkxDXFLineType::ClassInfo,
    &TkxDXFLWPolyline::ClassInfo,
    &TkxDXFObjectEntity::ClassInfo,
    &TkxDXFOwneredItem::ClassInfo,
    &TkxDXFPoint::ClassInfo,
    &TkxDXFPolyline::ClassInfo,
    &TkxDXFSection::ClassInfo,
    &TkxDXFSolid::ClassInfo,
    &TkxDXFSortEntsTable::ClassInfo,
    &TkxDXFSpline::ClassInfo,
    &TkxDXFStyle::ClassInfo,
    &TkxDXFTable::ClassInfo,
    &TkxDXFText::ClassInfo,
    &TkxDXFVertex::ClassInfo,
    &TkxDXFVport::ClassInfo,
    &TkxDXFAttdef::ClassInfo,
    &TkxDXFAttrib::ClassInfo,
    &TkxDXFShape::ClassInfo,
    &TkxDXFLeader::ClassInfo,
    &TkxMLineStyle::ClassInfo,
    &TkxMVertex::ClassInfo,
    &TkxCADMLine::ClassInfo,
    &TkxCADHelix::ClassInfo,
    &TkxDXFSurface::ClassInfo,
};

}  // namespace kxclasstable

std::span<const TkxClass* const> EntityModelClasses() { return kxclasstable::Classes; }

bool StartupEntityModel() { return StartupEntityModelWith(EntityModelClasses()); }

bool ShutdownEntityModel() { return ShutdownEntityModelWith(&ReleaseEntityClassRegistry); }

}  // namespace kv::cad
