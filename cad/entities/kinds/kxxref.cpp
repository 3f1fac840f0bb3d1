#include "cad/entities/kinds/kxxref.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxinserts.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFXref, TkxDXFObjectEntity)

namespace {

// The extensions tried for a path without one, from the last to the first.
const char* const kXrefExtensions[] = {".dxf", ".dwg"};

// More nested references than this are not followed.
constexpr std::size_t kMaxXrefDepth = 64;

// The drawings being read right now for a reference, innermost last, each
// with the drawing that refers to it (it has no owner yet while it is read).
struct TXrefLoading {
  TkxDXFConverter* Referrer;
  TkxDXFConverter* Drawing;
};
std::vector<TXrefLoading> xrefLoadingChain;

std::string xrefBareName(std::string_view P) {
  std::size_t slash = P.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? P : P.substr(slash + 1));
}

std::string xrefWithoutExtension(const std::string& Name) {
  std::size_t dot = Name.find_last_of('.');
  return dot == std::string::npos ? Name : Name.substr(0, dot);
}

bool xrefHasExtension(std::string_view P) { return xrefBareName(P).find('.') != std::string::npos; }

std::string xrefFullPath(const std::string& P) {
  if (P.empty()) return P;
  std::error_code ec;
  std::filesystem::path a = std::filesystem::absolute(std::filesystem::path(P), ec);
  return ec ? P : a.lexically_normal().string();
}

bool xrefSamePath(const std::string& A, const std::string& FullB) {
  return !A.empty() && CompareStringsCase(xrefFullPath(A), FullB, false) == 0;
}

// Whether the file is the referring drawing or one that refers to it, up to
// the drawing at the top.
bool xrefOnLoadingPath(TkxDXFConverter* Referrer, const std::string& Full) {
  TkxDXFConverter* d = Referrer;
  for (std::size_t guard = 0; d && guard <= kMaxXrefDepth + 1; ++guard) {
    if (xrefSamePath(d->Name, Full)) return true;
    auto it = std::find_if(xrefLoadingChain.begin(), xrefLoadingChain.end(),
                           [&](const TXrefLoading& L) { return L.Drawing == d; });
    d = it != xrefLoadingChain.end() ? it->Referrer : d->OwnerConverter;
  }
  return false;
}

// A drawing of that file already loaded for another reference of the same
// family of drawings.
TkxDXFConverter* xrefFindLoaded(TkxDXFConverter* Referrer, const std::string& Full) {
  if (!Referrer || !Referrer->ConverterList) return nullptr;
  for (int i = 0, n = Referrer->ConverterList->GetCount(); i < n; ++i) {
    auto* c = static_cast<TkxDXFConverter*>(Referrer->ConverterList->GetItem(i));
    if (!c || c == Referrer || !c->IsXref || !c->OwnerConverter || c->GetState() != csReady) continue;
    // The drawings loaded here carry their full path as their name.
    if (CompareStringsCase(c->Name, Full, false) == 0) return c;
  }
  return nullptr;
}

// Puts the walk's values back when a reference has been walked.
struct TXrefWalkRestore {
  TkxIterateState& State;
  TkxIterateState Saved;
  TkxDXFConverter* Image;
  uint8_t CurrentLayout;
  TFRect ClipBox;
  bool ClipByBox;
  bool ExpandInserts;
  TkxDXFConverter* OwnerConverter;
  TkxDXFEntity* OwnerXref;
  TkxDXFBlock* Block;
  TkxDXFConverter* Walker;
  std::shared_ptr<TkxSHXFontList> WalkerSHXFonts;
  ~TXrefWalkRestore() {
    State = Saved;
    Walker->SHXFonts = std::move(WalkerSHXFonts);
    Image->CurrentLayout = CurrentLayout;
    Image->ClipBox = ClipBox;
    Image->ClipByBox = ClipByBox;
    Image->ExpandInserts = ExpandInserts;
    Image->OwnerConverter = OwnerConverter;
    Image->OwnerXref = OwnerXref;
    Block->Busy = false;
  }
};

}  // namespace

TkxDXFXref::~TkxDXFXref() {
  if (Converter) {
    auto& x = Converter->Xrefs;
    x.erase(std::remove(x.begin(), x.end(), static_cast<TkxDXFEntity*>(this)), x.end());
  }
  FreeImage();
}

void TkxDXFXref::FreeImage() {
  TkxDXFConverter* image = Image;
  if (!image) return;
  Image = nullptr;
  // A drawing shared with other references outlives this one: it must not
  // point back here.
  if (image->OwnerXref == this) {
    image->OwnerXref = nullptr;
    image->OwnerConverter = nullptr;
  }
  image->Release();
}

bool TkxDXFXref::IsLocalFile(const std::string& P) {
  if (P.empty() || P.rfind("//", 0) == 0 || P.rfind("\\\\", 0) == 0) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(P), ec);
}

bool TkxDXFXref::FindFile(std::string& P) {
  if (xrefHasExtension(P)) return IsLocalFile(P);
  for (int i = int(std::size(kXrefExtensions)); i-- > 0;) {
    std::string candidate = P + kXrefExtensions[i];
    if (IsLocalFile(candidate)) {
      P = candidate;
      return true;
    }
  }
  return false;
}

bool TkxDXFXref::Load(TkxDXFConverter* Referrer, std::string_view APath, const std::vector<std::string>* Folders) {
  FreeImage();
  Path = APath;
  State = TkxXrefState::None;
  ErrorText.clear();

  // 1. Where the file is.
  std::string found = Path;
  bool ok = FindFile(found);
  if (!ok) {
    found = xrefBareName(Path);
    ok = FindFile(found);
  }
  if (!ok) {
    if (!Folders && Referrer && !Referrer->XrefLoaderData.empty()) Folders = &Referrer->XrefLoaderData;
    if (Folders) {
      std::string bare = xrefBareName(Path);
      for (const std::string& f : *Folders) {
        std::string candidate = f;
        if (candidate.empty() || (candidate.back() != '/' && candidate.back() != '\\')) candidate += '/';
        candidate += bare;
        if (IsLocalFile(candidate)) {
          found = candidate;
          ok = true;
          break;
        }
      }
    }
  }
  if (!ok) {
    State = TkxXrefState::NotFound;
    return false;
  }
  Path = found;
  std::string full = xrefFullPath(found);

  // 2. A reference back to a drawing being read on the way here, or nested
  // beyond reason, is refused.
  if (xrefOnLoadingPath(Referrer, full) || xrefLoadingChain.size() >= kMaxXrefDepth) {
    State = TkxXrefState::Cyclic;
    return false;
  }

  // 3. A drawing of the same file loaded already is shared.
  if (TkxDXFConverter* shared = xrefFindLoaded(Referrer, full)) {
    shared->AddRef();
    Image = shared;
    Name = xrefWithoutExtension(xrefBareName(found));
    State = TkxXrefState::Loaded;
    return true;
  }
  if (!XrefDrawingReader) {
    State = TkxXrefState::NoDrawing;
    return false;
  }

  // 4. Read it into a drawing of its own that joins the referrer's list of
  // drawings. It counts as an external reference already while it is read,
  // so that the overlay references in it stay unloaded.
  auto previousList = GlobalConverterList;
  GlobalConverterList = Referrer ? Referrer->ConverterList : nullptr;
  std::unique_ptr<TkxDXFConverter> drawing;
  try {
    drawing = std::make_unique<TkxDXFConverter>(TkxConverterParams{true, full});
  } catch (...) {
    GlobalConverterList = previousList;
    throw;
  }
  GlobalConverterList = previousList;
  drawing->IsXref = true;
  if (Referrer) drawing->XrefLoaderData = Referrer->XrefLoaderData;
  xrefLoadingChain.push_back({Referrer, drawing.get()});
  bool read = false;
  try {
    read = XrefDrawingReader(full, *drawing);
  } catch (const std::exception& e) {
    xrefLoadingChain.pop_back();
    State = TkxXrefState::Failed;
    ErrorText = e.what();
    throw;
  } catch (...) {
    xrefLoadingChain.pop_back();
    State = TkxXrefState::Failed;
    throw;
  }
  xrefLoadingChain.pop_back();
  if (!read) {
    State = TkxXrefState::NoDrawing;
    return false;
  }

  // 5. Attach it; a failure here drops the drawing.
  Image = drawing.release();
  State = TkxXrefState::Loaded;
  try {
    Image->Name = full;
    if (Referrer) Referrer->AttachXrefConverter(Image, this);
    Image->CurrentLayout = 0;
    Image->SetOwnsSource(false);
  } catch (const std::exception& e) {
    FreeImage();
    State = TkxXrefState::Failed;
    ErrorText = e.what();
  }
  Name = xrefWithoutExtension(xrefBareName(found));
  return true;
}

void TkxDXFXref::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFObjectEntity::Loaded(AConverter);
  Box = EmptyFRect;
  if (!Image) return;
  TkxDXFConverter* referrer = AConverter ? AConverter : Converter;
  Image->OwnerConverter = referrer;
  Image->OwnerXref = this;
  if (TkxDXFLayout* model = Image->GetModelLayout()) {
    model->GetBox(Box);
    // A drawing read without a picture around it (the reader alone) has
    // not measured its model space yet: the referring drawing's extents,
    // by which an import clips, must hold what the reference shows.
    if (IsBadRect(Box) && model->GetEntityCount() > 0) {
      model->UpdateBox();
      model->GetBox(Box);
    }
  }
  if (referrer) {
    Image->SetNumberOfPartsInSpline(referrer->NumberOfPartsInSpline);
    Image->SetNumberOfPartsInCircle(referrer->NumberOfPartsInCircle);
  }
}

int32_t TkxDXFXref::Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc,
                            const TkxIterateProc& FinishProc) {
  if (!Image) return 0;
  int32_t r = TkxDXFEntity::Iterate(AConverter, Proc, FinishProc);
  TkxDXFConverter* c = AConverter ? AConverter : Converter;
  TkxDXFLayout* model = Image->GetModelLayout();
  TkxDXFBlock* block = model ? model->GetPaperSpaceBlock() : nullptr;
  // A drawing met again inside its own walk is not entered a second time.
  if (c && block && !block->Busy) {
    TkxIterateState own;
    std::unique_ptr<TkxIterateStateScope> scope;
    if (!c->IterateState) scope = std::make_unique<TkxIterateStateScope>(c, &own);
    TkxIterateState& state = *c->IterateState;
    TXrefWalkRestore restore{state,          state,          Image,
                             Image->CurrentLayout, Image->ClipBox, Image->ClipByBox,
                             Image->ExpandInserts, Image->OwnerConverter, Image->OwnerXref,
                             block,          c,              c->SHXFonts};
    Image->CurrentLayout = 0;
    Image->ClipBox = c->ClipBox;
    Image->ClipByBox = c->ClipByBox;
    Image->ExpandInserts = c->ExpandInserts;
    // The shared drawing hangs below the drawing walked through it now.
    if (Converter && Converter != Image) {
      Image->OwnerConverter = Converter;
      Image->OwnerXref = this;
    }
    state.InheritedColor = 0x2FFFFFFF;
    state.XScale = 0;
    state.YScale = 0;
    // Texts of the referenced drawing use its own shape fonts.
    c->SHXFonts = Image->SHXFonts;
    block->Busy = true;
    block->IterateEntities(c, Proc, FinishProc);
  }
  if (FinishProc) FinishProc(this);
  return r;
}

// ---- hooks ----

TkxDXFEntity* LoadXrefOfBlock(TkxDXFBlock& Block, TkxDXFConverter& Converter) {
  auto* x = new TkxDXFXref();
  x->Block = &Block;
  x->SetLayer(Block.GetLayer());
  try {
    x->Load(&Converter, Block.XrefPath, nullptr);
  } catch (const std::exception& e) {
    // A damaged referenced file leaves the reference empty; the referring
    // drawing loads on.
    x->State = TkxXrefState::Failed;
    x->ErrorText = e.what();
  } catch (...) {
    x->State = TkxXrefState::Failed;
  }
  return x;
}

void InstallXrefHooks() {
  LoadXrefHook = &LoadXrefOfBlock;
  XrefInsBaseHook = [](TkxDXFEntity& E) -> TFPoint {
    auto* x = kx_cast<TkxDXFXref>(&E);
    return x && x->Image ? x->Image->GetHeadVarStruct().InsBase : TFPoint{0, 0, 0};
  };
  XrefBlockNameOf = [](const TkxDXFEntity* E) -> std::string {
    auto* x = kx_cast<TkxDXFXref>(E);
    return x && x->Block ? x->Block->GetName() : std::string();
  };
}

}  // namespace kv::cad
