/*
 * Collects a document's fonts, images, colour spaces and patterns in insertion order and turns
 * them into the text of the PDF resource dictionary. Entries are added first, and Body then
 * renders the lists, so a name or number handed out earlier must still match what is written
 * there. The free functions below supply related texts: the ICC profile with its dictionary, the
 * output intents, and the pattern streams. A pattern is made in two steps, first its geometry,
 * matrix and drawing operators, then the dictionary that ties it to an image reference.
 */
#include "pdf/objects/ressourcen.h"

#include "pdf/objects/objekte.h"

#include <algorithm>
#include <cmath>

namespace kv::pdf {

namespace {

const char* const CRLF = "\r\n";

bool hasName(const std::vector<ResourceEntry>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const ResourceEntry& e) { return e.name == name; });
}

}  // namespace

// Position is 1-based, so the third image without a name of its own becomes "kpt3". CreateTile and
// PatternDictionary spell out the same "kpt" + number form, so a change here has to be made there
// too.
std::string ResourceTable::ImageName(int position, const std::string& ownName) {
    return ownName.empty() ? "kpt" + std::to_string(position) : ownName;
}

int ResourceTable::AddFont(const std::string& value) {
    // The name is taken from the size before the append: with two fonts stored the new one is
    // "F3", and 3 is returned.
    fonts_.push_back({FontName(static_cast<int>(fonts_.size()) + 1), value});
    return static_cast<int>(fonts_.size());
}

int ResourceTable::AddImage(const std::string& value, const std::string& ownName) {
    // An empty own name is stored as it is; Body works out the "kpt" name from the position.
    images_.push_back({ownName, value});
    return static_cast<int>(images_.size());
}

bool ResourceTable::AddColorSpace(const std::string& name, const std::string& streamRef) {
    if (hasName(colorSpaces_, name)) return false;
    colorSpaces_.push_back({name, streamRef});
    return true;
}

bool ResourceTable::AddPattern(const std::string& name, const std::string& ref) {
    if (hasName(patterns_, name)) return false;
    patterns_.push_back({name, ref});
    return true;
}

bool ResourceTable::HasColorSpace(const std::string& name) const { return hasName(colorSpaces_, name); }
bool ResourceTable::HasPattern(const std::string& name) const { return hasName(patterns_, name); }

std::string ResourceTable::Body() const {
    std::string s = "/ProcSet [/PDF/Text/ImageC]";
    s += CRLF;
    bool ersteSchrift = true;
    for (const ResourceEntry& f : fonts_) {
        // Skipping before the flag changes lets the first font that is really written open the
        // "/Font" section. If every font was dropped, no section appears.
        if (f.value.empty()) continue;  // dropped
        s += ersteSchrift ? "/Font << " : CRLF;
        s += "/" + f.name + " " + f.value;
        ersteSchrift = false;
    }
    if (!ersteSchrift) {
        s += " >>";
        s += CRLF;
    }
    // Patterns alone also need this section, because the /Brush colour space below belongs to it.
    if (!colorSpaces_.empty() || !patterns_.empty()) {
        s += "/ColorSpace <<";
        s += CRLF;
        for (const auto& c : colorSpaces_) s += "/" + c.name + " [/ICCBased " + c.value + "]  ";
        if (patterns_.empty()) {
            s += ">>";
        } else {
            // A PaintType 2 pattern carries no colour of its own. This Pattern space with
            // DeviceRGB beneath lets the colour be given where the pattern is used.
            s += "/Brush[/Pattern/DeviceRGB]>>";
            s += CRLF;
            s += "/Pattern <<";
            for (const auto& p : patterns_) s += "/" + p.name + " " + p.value + " ";
            s += ">>";
        }
        s += CRLF;
    }
    if (!images_.empty()) {
        s += "/XObject << ";
        for (size_t i = 0; i < images_.size(); ++i) {
            s += "/" + ImageName(static_cast<int>(i) + 1, images_[i].name) + " " + images_[i].value;
            // Line breaks go between entries; the last one is closed by " >>" instead.
            if (i + 1 < images_.size()) s += CRLF;
        }
        s += " >>";
        s += CRLF;
    }
    return s;
}

std::string ResourceTable::ObjectText(int32_t objectNumber) const {
    return std::to_string(objectNumber) + " 0 obj" + CRLF + "<<" + CRLF + Body() + ">>" + CRLF + "endobj" + CRLF;
}

std::string ColorSpaceDictionary(int components) {
    return "/Alternate/DeviceRGB/N " + std::to_string(components);
}

const std::string& SrgbProfile() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Initialisation of a function-local static is also guarded against several threads.
    static const std::string profil = [] {
        std::string p;
        // ICC data is big-endian, so the highest byte goes first whatever the machine's own order.
        auto u32 = [&](uint32_t v) {
            for (int k = 3; k >= 0; --k) p += char((v >> (8 * k)) & 0xFF);
        };
        auto u16 = [&](uint32_t v) { p += char((v >> 8) & 0xFF), p += char(v & 0xFF); };
        // Signed fixed point with 16 fraction bits: 1.0 becomes 65536 and 0.9642 becomes 63190.
        auto s15 = [&](double v) { u32(uint32_t(int32_t(std::lround(v * 65536.0)))); };
        auto sig = [&](const char* s4) { p.append(s4, 4); };
        auto ausrichten = [&] {
            while (p.size() % 4) p += '\0';
        };
        // the tags' data, each at a multiple of four
        struct Tag {
            const char* sig;
            uint32_t off = 0, len = 0;
        };
        // The tag data is gathered apart from the profile, since the header and tag table in front
        // of it need the total size and offsets.
        std::string daten;
        auto xyz = [&](double x, double y, double z) {
            std::string t = "XYZ ";
            t.append(4, '\0');
            for (double v : {x, y, z}) {
                const uint32_t w = uint32_t(int32_t(std::lround(v * 65536.0)));
                for (int k = 3; k >= 0; --k) t += char((w >> (8 * k)) & 0xFF);
            }
            return t;
        };
        std::string beschreibung = "desc";
        beschreibung.append(4, '\0');
        const std::string name = "sRGB IEC61966-2.1";
        for (uint32_t v : {uint32_t(name.size() + 1)})
            for (int k = 3; k >= 0; --k) beschreibung += char((v >> (8 * k)) & 0xFF);
        beschreibung += name;
        beschreibung += '\0';
        beschreibung.append(4 + 4 + 2 + 1 + 67, '\0');  // no Unicode and no Macintosh description
        std::string rechte = "text";
        rechte.append(4, '\0');
        rechte += "No copyright, use freely";
        rechte += '\0';
        std::string kurve = "curv";
        kurve.append(4, '\0');
        const uint32_t n = 1024;
        for (int k = 3; k >= 0; --k) kurve += char((n >> (8 * k)) & 0xFF);
        // Dividing by n - 1 makes the last entry exactly 1.0, stored as 65535. Entry 41 lies at
        // about 0.0401 and still takes the linear part, entry 42 at about 0.0411 takes the power
        // part.
        for (uint32_t i = 0; i < n; ++i) {
            const double v = double(i) / (n - 1);
            const double lin = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            const uint32_t w = uint32_t(std::lround(lin * 65535.0));
            kurve += char((w >> 8) & 0xFF), kurve += char(w & 0xFF);
        }
        const std::string teile[] = {beschreibung,
                                     rechte,
                                     xyz(0.9642, 1.0, 0.8249),
                                     xyz(0.4360747, 0.2225045, 0.0139322),
                                     xyz(0.3850649, 0.7168786, 0.0971045),
                                     xyz(0.1430804, 0.0606169, 0.7141733),
                                     kurve};
        // The first seven tags must stand in the same order as teile, because the loop below pairs
        // them by index.
        Tag tags[] = {{"desc"}, {"cprt"}, {"wtpt"}, {"rXYZ"}, {"gXYZ"}, {"bXYZ"}, {"rTRC"}, {"gTRC"}, {"bTRC"}};
        // Header, tag count and nine table rows of 12 bytes: 128 + 4 + 108 = 240, the offset of
        // the first tag's data.
        const uint32_t tabelle = 128 + 4 + 12 * uint32_t(std::size(tags));
        for (size_t i = 0; i < std::size(teile); ++i) {
            tags[i].off = tabelle + uint32_t(daten.size());
            tags[i].len = uint32_t(teile[i].size());
            daten += teile[i];
            while (daten.size() % 4) daten += '\0';
        }
        tags[7] = {"gTRC", tags[6].off, tags[6].len};  // the three channels share one curve
        tags[8] = {"bTRC", tags[6].off, tags[6].len};
        // header
        u32(tabelle + uint32_t(daten.size()));
        u32(0);                // preferred colour management module: none
        u32(0x02100000);       // version 2.1
        sig("mntr"), sig("RGB "), sig("XYZ ");
        u16(2000), u16(1), u16(1), u16(0), u16(0), u16(0);  // date of the profile
        sig("acsp");
        u32(0), u32(0), u32(0), u32(0);  // platform, flags, device maker and model
        u32(0), u32(0);                  // attributes
        u32(0);                          // perceptual intent
        s15(0.9642), s15(1.0), s15(0.8249);  // illuminant of the connection space
        u32(0);                              // creator
        // 84 bytes are written so far, so 44 zeros complete the 128-byte header. Fields added
        // above must not push it past 128, or the unsigned subtraction wraps.
        p.append(128 - p.size(), '\0');
        u32(uint32_t(std::size(tags)));
        for (const Tag& t : tags) sig(t.sig), u32(t.off), u32(t.len);
        p += daten;
        ausrichten();
        return p;
    }();
    return profil;
}

std::string OutputIntentsText(const std::string& customDescription, const std::string& customProfileRef,
                              const std::string& srgbProfileRef) {
    // A custom profile takes precedence over the sRGB one; with neither reference the result is an
    // empty array.
    if (!customProfileRef.empty())
        return "[<<" + customDescription +
               "/OutputConditionIdentifier(Custom)/OutputCondition()/DestOutputProfile  " + customProfileRef +
               "/Type/OutputIntent/RegistryName()>>]";
    if (!srgbProfileRef.empty())
        return "[<</Info(sRGB IEC61966-2.1)/S/GTS_PDFA1/OutputConditionIdentifier(Custom)/OutputCondition()"
               "/DestOutputProfile " +
               srgbProfileRef + "/Type/OutputIntent/RegistryName()>>]";
    return "[]";
}

PatternStreamText CreateHatch(double size, int hatchStyle) {
    PatternStreamText p;
    // The hatch is uncoloured: the cell gives the shape, and the colour is set where the pattern
    // is used.
    p.paintType = 2;
    p.geometry = "/PaintType 2/BBox [0 0 100 100]/XStep 100/YStep 100";
    // Scale at least 0.001 so that it stays non-zero in three decimals;
    // a zero scale makes the pattern matrix singular.
    double s = std::max(size, 0.001) / 15.0;
    // A size of 15 gives scale 1, and 0.01 would give 0.00067 and is raised to 0.001. The negated
    // comparison also catches NaN, for which a plain less-than test would be false.
    if (!(s >= 0.001)) s = 0.001;
    const std::string t = FormatNumber(s);
    p.matrix = "[" + t + " 0.0 0.0 " + t + " 0.0 0.0]";
    p.imageNumber = 0;
    // The lines are drawn in a 100 by 100 cell. Styles outside 0 to 4 get both diagonals.
    switch (hatchStyle) {
        case 0: p.content = "1 w 0 50 m 100 50 l S "; break;
        case 1: p.content = "1 w 0 0 m 0 100 l S "; break;
        case 2: p.content = "1 w 100 0 m 0 100 l S "; break;
        case 3: p.content = "1 w 0 0 m 100 100 l S "; break;
        case 4: p.content = "1 w 0 50 m 100 50 l 50 0 m 50 100 l S"; break;
        default: p.content = "1 w 0 0 m 100 100 l 1 w 100 0 m 0 100 l S "; break;
    }
    return p;
}

PatternStreamText CreateTile(int imageNumber, int imageCount, uint32_t imageFlags, const std::string& sizeText) {
    PatternStreamText p;
    // Numbers are 1-based; zero, a negative number or one above the count gives an uncoloured,
    // empty cell.
    const bool exists = imageNumber > 0 && imageNumber <= imageCount;
    const bool uncoloured = !exists || (imageFlags & 4u) != 0;
    p.paintType = uncoloured ? 2 : 1;
    // Appended piece by piece: GCC 12 reports a false overflow for the chain
    // of + on a moved short string here.
    p.geometry = uncoloured ? "/PaintType 2" : "/PaintType 1";
    p.geometry += "/BBox [0 0 ";
    p.geometry += sizeText;
    p.geometry += "]/XStep 1/YStep 1";
    p.matrix = uncoloured ? "[1 0 0 1 0 0.0]" : "[5 0 0 5 0 0]";
    if (exists) {
        p.imageNumber = imageNumber;
        // The name is looked up in the pattern's own resources, so PatternDictionary must be given
        // the same image number.
        p.content = "1 0 0 1 0 0 cm /kpt" + std::to_string(imageNumber) + " Do";
    }
    // Without an image the cell stays empty: no reference to a missing object.
    return p;
}

std::string PatternDictionary(const PatternStreamText& p, const std::string& imageRef) {
    std::string s = "/Type/Pattern/PatternType 1/TilingType 1" + p.geometry + "/Matrix " + p.matrix;
    // The /Resources key is written in both cases, empty for a hatch or when no image reference is
    // given.
    if (p.imageNumber > 0 && !imageRef.empty())
        s += "/Resources << /XObject << /kpt" + std::to_string(p.imageNumber) + " " + imageRef + ">> >>";
    else
        s += "/Resources << >>";
    return s;
}

}  // namespace kv::pdf
