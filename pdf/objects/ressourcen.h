// Text side of the document's resource dictionary: naming of fonts, images,
// colour spaces and patterns, the dictionary body, colour-space stream,
// output intents and pattern streams.  Entries carry their value text (a
// reference such as "12 0 R"); the object model writes the framing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv::pdf {

struct ResourceEntry {
    std::string name;   // resource name; for images empty means "kpt" + position
    std::string value;  // value text, for example "12 0 R"
};

class ResourceTable {
public:
    static std::string FontName(int n) { return "F" + std::to_string(n); }
    static std::string ImageName(int position, const std::string& ownName);

    // Appends a font; returns its number n (1-based), name "F" + n.
    int AddFont(const std::string& value);
    // Replaces the value text of font n (a glyph-procedure font names its further parts in it).
    void SetFontValue(int n, const std::string& value) {
        if (n >= 1 && size_t(n) <= fonts_.size()) fonts_[size_t(n) - 1].value = value;
    }
    // Leaves font n out of the dictionary (no text names it); the others keep their names.
    void DropFont(int n) { SetFontValue(n, std::string()); }
    // Appends an image XObject; returns its 1-based position.
    int AddImage(const std::string& value, const std::string& ownName = {});
    // Colour spaces and patterns are kept once per name: adding a name that
    // is already there changes nothing and returns false.
    bool AddColorSpace(const std::string& name, const std::string& streamRef);
    bool AddPattern(const std::string& name, const std::string& ref);
    bool HasColorSpace(const std::string& name) const;
    bool HasPattern(const std::string& name) const;

    const std::vector<ResourceEntry>& Fonts() const { return fonts_; }
    const std::vector<ResourceEntry>& Images() const { return images_; }
    const std::vector<ResourceEntry>& ColorSpaces() const { return colorSpaces_; }
    const std::vector<ResourceEntry>& Patterns() const { return patterns_; }

    // Lines between "<<" and ">>", each ending with CR LF.
    std::string Body() const;
    // The whole indirect object: number " 0 obj", "<<", body, ">>", "endobj".
    std::string ObjectText(int32_t objectNumber) const;

private:
    std::vector<ResourceEntry> fonts_, images_, colorSpaces_, patterns_;
};

// Dictionary text of an ICC colour-space stream.
std::string ColorSpaceDictionary(int components);

// The sRGB colour profile (IEC 61966-2-1) the writer carries for colour
// spaces and output intents given without a profile of their own: an ICC
// version 2 display profile with the standard's primaries (adapted to D50)
// and its transfer curve as a table of 1024 values.
const std::string& SrgbProfile();

// Value text of the catalog's output intents; empty references mean "none".
std::string OutputIntentsText(const std::string& customDescription, const std::string& customProfileRef,
                              const std::string& srgbProfileRef);

struct PatternStreamText {
    int paintType = 1;
    std::string geometry;  // "/PaintType .../BBox ...", as written
    std::string matrix;
    int imageNumber = 0;   // 0 for a hatch
    std::string content;   // drawing operators of the cell
};

// Tiling pattern of a system hatch style; size is the scaled brush size.
PatternStreamText CreateHatch(double size, int hatchStyle);
// Tiling pattern of image imageNumber (1-based) of imageCount images;
// sizeText is the image's size text, flags its flag bits.
PatternStreamText CreateTile(int imageNumber, int imageCount, uint32_t imageFlags,
                             const std::string& sizeText);
// Dictionary text of a pattern stream; imageRef is the tile image's reference.
std::string PatternDictionary(const PatternStreamText& p, const std::string& imageRef);

}  // namespace kv::pdf
