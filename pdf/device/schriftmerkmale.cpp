// The styles a selected face offers (an italic, a bold one) and whether it is
// installed at all (itself or a face fontconfig holds for metrically the same),
// asked of fontconfig once per face and device: the text output simulates what
// a face lacks and fits no spacing to a face it cannot find.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/device/inhaltsgeraet.h"

namespace kv::pdf {

namespace {

// The face and the faces fontconfig holds for metrically the same (bound
// strongly to the name: "Arial" is also "Liberation Sans"), not its general
// fallbacks.
std::vector<std::string> gleichwertigeFamilien(const std::string& face) {
    std::vector<std::string> familien{face};
    FcPattern* p = FcPatternCreate();
    if (!p) return familien;
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    if (FcConfigSubstitute(nullptr, p, FcMatchPattern)) {
        FcPatternIter it;
        FcPatternIterStart(p, &it);
        do {
            const char* objekt = FcPatternIterGetObject(p, &it);
            if (!objekt || std::string_view(objekt) != FC_FAMILY) continue;
            const int n = FcPatternIterValueCount(p, &it);
            for (int i = 0; i < n; ++i) {
                FcValue v;
                FcValueBinding bindung;
                if (FcPatternIterGetValue(p, &it, i, &v, &bindung) != FcResultMatch) continue;
                if (v.type != FcTypeString || bindung != FcValueBindingStrong) continue;
                const std::string f(reinterpret_cast<const char*>(v.u.s));
                if (std::find(familien.begin(), familien.end(), f) == familien.end()) familien.push_back(f);
            }
        } while (FcPatternIterNext(p, &it));
    }
    FcPatternDestroy(p);
    return familien;
}

}  // namespace

uint32_t TKPGenericPSDevice::EnumerateFaceTraits(const std::string& Face) {
    ++FaceEnumerations;
    uint32_t merkmale = 4;  // not found until a scalable font of the family turns up
    if (!FcInit()) return merkmale;
    for (const std::string& familie : gleichwertigeFamilien(Face)) {
        FcPattern* muster = FcPatternCreate();
        FcObjectSet* felder = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_SCALABLE, nullptr);
        if (muster && felder) {
            FcPatternAddString(muster, FC_FAMILY, reinterpret_cast<const FcChar8*>(familie.c_str()));
            if (FcFontSet* satz = FcFontList(nullptr, muster, felder)) {
                for (int i = 0; i < satz->nfont; ++i) {
                    FcPattern* p = satz->fonts[i];
                    FcBool skalierbar = FcFalse;
                    // bitmap fonts do not count, as the system's raster fonts do not
                    if (FcPatternGetBool(p, FC_SCALABLE, 0, &skalierbar) == FcResultMatch && !skalierbar) continue;
                    merkmale &= ~4u;
                    int gewicht = FC_WEIGHT_REGULAR, neigung = FC_SLANT_ROMAN;
                    FcPatternGetInteger(p, FC_WEIGHT, 0, &gewicht);
                    FcPatternGetInteger(p, FC_SLANT, 0, &neigung);
                    // heavier than the regular weight (400 on the system's scale)
                    if (gewicht > FC_WEIGHT_MEDIUM) merkmale |= 2;
                    if (neigung != FC_SLANT_ROMAN) merkmale |= 1;
                }
                FcFontSetDestroy(satz);
            }
        }
        if (felder) FcObjectSetDestroy(felder);
        if (muster) FcPatternDestroy(muster);
        if (!(merkmale & 4)) break;  // the first installed family gives the traits
    }
    return merkmale;
}

void TKPGenericPSDevice::FontSelected() {
    TKPDCStackVar& S = Stack.Current();
    if (S.TraitsValid) return;
    S.TraitsValid = 1;
    std::string klein = S.FaceName;
    for (char& c : klein) c = char(std::tolower(uint8_t(c)));
    uint32_t merkmale;
    if (klein == "david" || klein == "ms sans serif") {
        merkmale = 3;
    } else if (auto it = FaceTraits.find(klein); it != FaceTraits.end()) {
        merkmale = it->second;
    } else {
        merkmale = EnumerateFaceTraits(S.FaceName);
        FaceTraits.emplace(std::move(klein), merkmale);
    }
    S.HasItalic = merkmale & 1;
    S.HasBold = (merkmale >> 1) & 1;
    S.FaceNotFound = (merkmale >> 2) & 1;
}

}  // namespace kv::pdf
