/*
 * Turns a requested face, character set and style into PDF font objects, measures text with them
 * and writes them out. SelectFont returns a matching font or builds one through loadTrueTypeFace,
 * which reads the metrics, decides about embedding and lets fonts with equal keys share one font
 * program. While text is drawn, MarkUsedText, MarkUsedTextW and MapCID record characters and
 * glyphs in that shared program. WriteAll has to come after all drawing, because subsets, width
 * arrays, CMaps and subset tags are derived from these marks.
 */
#include "pdf/objects/schriften.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "platform/codepage.h"
#include "platform/freetypefonts.h"

namespace kv::pdf {

namespace {

std::string kleinSchrift(std::string s) {
    // The cast matters: a byte above 127 could otherwise reach tolower as a negative value, which
    // is undefined.
    for (char& c : s) c = char(std::tolower(uint8_t(c)));
    return s;
}

std::string ohneRand(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    // Without this return a string of blanks alone would reach substr with npos as its start,
    // which throws.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string hex4(uint32_t v) {
    static const char* d = "0123456789ABCDEF";
    std::string s(4, '0');
    // Keeps the low 16 bits only, so 0x12345 would give "2345"; characters above 0xFFFF go through
    // hexUtf16.
    for (int i = 3; i >= 0; --i, v >>= 4) s[size_t(i)] = d[v & 15];
    return s;
}

// A character as UTF-16BE hex digits: four, or eight for a surrogate pair.
std::string hexUtf16(uint32_t c) {
    if (c <= 0xFFFF || c > 0x10FFFF) return hex4(c);
    c -= 0x10000;
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits give D83D and its lower ten DE00,
    // together "D83DDE00".
    return hex4(0xD800 + (c >> 10)) + hex4(0xDC00 + (c & 0x3FF));
}

// Removes leading zeros down to two digits: 0x41 gives "41", and 5 gives "05".
std::string hexMin2(uint32_t v) {
    std::string s = hex4(v);
    while (s.size() > 2 && s[0] == '0') s.erase(0, 1);
    return s;
}

// These are the four character sets to which CjkStateOfCharset gives a state other than 0; keep
// the two in step.
bool cjkZeichensatz(int32_t c) { return c == 128 || c == 129 || c == 134 || c == 136; }

// Glyph names of one character set, separated by blanks. The first name belongs to code first and
// each further name to the next higher code.
struct EncodingTable {
    int32_t charset;
    int32_t first;
    const char* names;
};

// Position is meaning here: a name left out or added shifts all names after it to wrong codes,
// which is why codes without a character hold a place with "null" or "space". The blank at the end
// of each literal keeps the last name of one line apart from the first of the next.
const EncodingTable kEncodings[] = {
    {204, 128,
     "Djecyrillic Gjecyrillic quotesinglbase afii10100 quotedblbase ellipsis dagger daggerdbl Euro "
     "perthousand Ljecyrillic guilsinglleft Njecyrillic Kjecyrillic Tshecyrillic Dzhecyrillic "
     "afii10099 quoteleft quoteright quotedblleft quotedblright bullet endash emdash null "
     "trademark afii10106 guilsinglright afii10107 afii10109 afii10108 afii10193 nbspace "
     "Ushortcyrillic afii10110 Jecyrillic currency Gheupturncyrillic brokenbar section Iocyrillic "
     "copyright Ecyrillic guillemotleft logicalnot sfthyphen registered Yicyrillic degree "
     "plusminus Icyrillic afii10103 afii10098 mu paragraph middot afii10071 afii61352 afii10101 "
     "guillemotright afii10105 Dzecyrillic afii10102 afii10104 Acyrillic Becyrillic Vecyrillic "
     "Gecyrillic Decyrillic Iecyrillic Zhecyrillic Zecyrillic Iicyrillic Iishortcyrillic "
     "Kacyrillic Elcyrillic Emcyrillic Encyrillic Ocyrillic Pecyrillic Ercyrillic Escyrillic "
     "Tecyrillic Ucyrillic Efcyrillic Khacyrillic Tsecyrillic Checyrillic Shacyrillic "
     "Shchacyrillic Hardsigncyrillic Yericyrillic Softsigncyrillic Ereversedcyrillic IUcyrillic "
     "IAcyrillic acyrillic afii10066 afii10067 afii10068 afii10069 afii10070 afii10072 afii10073 "
     "afii10074 afii10075 afii10076 afii10077 afii10078 afii10079 afii10080 afii10081 afii10082 "
     "afii10083 afii10084 afii10085 afii10086 afii10087 afii10088 afii10089 afii10090 afii10091 "
     "afii10092 afii10093 afii10094 afii10095 afii10096 afii10097 "},
    {238, 128,
     "Euro space quotesinglbase space quotedblbase ellipsis dagger daggerdbl space perthousand "
     "Scaron guilsinglleft Sacute Tcaron Zcaron Zacute space quoteleft quoteright quotedblleft "
     "quotedblright bullet endash emdash space trademark scaron guilsinglright sacute tcaron "
     "zcaron zacute space breve breve Lslash currency Aogonek bar section dieresis copyright "
     "Scedilla guillemotleft logicalnot hyphen registered Zdot degree plusminus ogonek lslash "
     "acute mu paragraph dotaccent cedilla aogonek scedilla guillemotright Lcaron hungarumlaut "
     "lcaron zdot Racute Aacute Acircumflex Abreve Adieresis Lacute Cacute Ccedilla Ccaron Eacute "
     "Eogonek Edieresis Ecaron Iacute Icircumflex Dcaron Dcroat Nacute Ncaron Oacute Ocircumflex "
     "Ohungarumlaut Odieresis multiply Rcaron Uring Uacute Uhungarumlaut Udieresis Yacute "
     "Tcommaaccent germandbls racute aacute acircumflex abreve adieresis lacute cacute ccedilla "
     "ccaron eacute eogonek edieresis ecaron iacute icircumflex dcaron dcroat nacute ncaron oacute "
     "ocircumflex ohungarumlaut odieresis divide rcaron uring uacute uhungarumlaut udieresis "
     "yacute tcommaaccent dotaccent "},
    {186, 160,
     "space space cent sterling currency space bar section Oslash copyright Rcommaaccent "
     "guillemotleft logicalnot minus registered AE ring plusminus twosuperior threesuperior acute "
     "mu paragraph middot oslash onesuperior rcommaaccent guillemotright onequarter onehalf "
     "onethird ae Aogonek Iogonek Amacron Cacute Adieresis Aring Eogonek Emacron Ccaron Eacute "
     "Zacute Edotaccent Gcommaaccent Kcommaaccent Imacron Lcommaaccent Scaron Nacute Ncommaaccent "
     "Oacute Omacron Otilde Odieresis x Uogonek Lslash Sacute Umacron Udieresis Zdotaccent Zcaron "
     "beta aogonek iogonek amacron cacute adieresis aring eogonek emacron ccaron eacute zacute "
     "edotaccent gcommaaccent kcommaaccent imacron lcommaaccent scaron nacute ncommaaccent oacute "
     "omacron otilde odieresis divide uogonek lslash sacute umacron udieresis zdotaccent zcaron "
     "dotaccent "},
    {161, 160,
     "space tonos Alphatonos sterling currency yen brokenbar section dieresis copyright "
     "ordfeminine guillemotleft logicalnot uni00AD registered afii00208 degree plusminus "
     "twosuperior threesuperior tonos dieresistonos Alphatonos periodcentered Epsilontonos "
     "Etatonos Iotatonos guillemotright Omicrontonos onehalf Upsilontonos Omegatonos "
     "iotadieresistonos Alpha Beta Gamma Delta Epsilon Zeta Eta Theta Iota Kappa Lambda Mu Nu Xi "
     "Omicron Pi Rho Ograve Sigma Tau Upsilon Phi Chi Psi Omega Iotadieresis Upsilondieresis "
     "alphatonos epsilontonos etatonos iotatonos upsilondieresistonos alpha beta gamma delta "
     "epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma1 sigma tau upsilon "
     "phi chi psi omega iotadieresis upsilondieresis omicrontonos upsilontonos omegatonos "
     "ydieresis "},
    {162, 160,
     "space exclamdown cent sterling currency yen brokenbar section dieresis copyright ordfeminine "
     "guillemotleft logicalnot uni00AD registered macron degree plusminus twosuperior "
     "threesuperior acute mu paragraph periodcentered cedilla onesuperior ordmasculine "
     "guillemotright onequarter onehalf threequarters questiondown Agrave Aacute Acircumflex "
     "Atilde Adieresis Aring AE Ccedilla Egrave Eacute Ecircumflex Edieresis Igrave Iacute "
     "Icircumflex Idieresis Gbreve Ntilde Ograve Oacute Ocircumflex Otilde Odieresis multiply "
     "Oslash Ugrave Uacute Ucircumflex Udieresis Idotaccent Scedilla germandbls agrave aacute "
     "acircumflex atilde adieresis aring ae ccedilla egrave eacute ecircumflex edieresis igrave "
     "iacute icircumflex idieresis gbreve ntilde ograve oacute ocircumflex otilde odieresis divide "
     "oslash ugrave uacute ucircumflex udieresis dotlessi scedilla ydieresis "},
    {177, 160,
     "nbspace exclamdown cent sterling afii57636 yen brokenbar section dieresis copyright multiply "
     "guillemotleft logicalnot sfthyphen registered macron degree plusminus twosuperior "
     "threesuperior acute mu paragraph middot cedilla onesuperior divide guillemotright onequarter "
     "onehalf threequarters questiondown afii57799 afii57801 afii57800 afii57802 afii57793 "
     "afii57794 afii57795 afii57798 afii57797 afii57806 null afii57796 afii57807 afii57839 "
     "afii57645 afii57841 afii57842 afii57804 afii57803 afii57658 afii57716 afii57717 afii57718 "
     "gereshhebrew gershayimhebrew maithoupperleftthai maitholowrightthai maitholowleftthai "
     "maitriupperleftthai maitrilowrightthai maitrilowleftthai maichattawaupperleftthai afii57664 "
     "afii57665 afii57666 afii57667 afii57668 afii57669 afii57670 afii57671 afii57672 afii57673 "
     "afii57674 afii57675 afii57676 afii57677 afii57678 afii57679 afii57680 afii57681 afii57682 "
     "afii57683 afii57684 afii57685 afii57686 afii57687 afii57688 afii57689 afii57690 "
     "maichattawalowrightthai maichattawalowleftthai afii299 afii300 thanthakhatupperleftthai "},
    {178, 160,
     "nbspace afii57388 cent sterling currency yen brokenbar section dieresis copyright null "
     "guillemotleft logicalnot sfthyphen registered macron degree plusminus twosuperior "
     "threesuperior acute mu paragraph middot cedilla onesuperior afii57403 guillemotright "
     "onequarter onehalf threequarters afii57407 haaltonearabic afii57409 afii57410 afii57411 "
     "afii57412 afii57413 afii57414 afii57415 afii57416 afii57417 afii57418 afii57419 afii57420 "
     "afii57421 afii57422 afii57423 afii57424 afii57425 afii57426 afii57427 afii57428 afii57429 "
     "afii57430 multiply afii57431 afii57432 afii57433 afii57434 afii57440 afii57441 afii57442 "
     "afii57443 agrave afii57444 acircumflex afii57445 afii57446 afii57470 afii57448 ccedilla "
     "egrave eacute ecircumflex edieresis afii57449 afii57450 icircumflex idieresis afii57451 "
     "afii57452 afii57453 afii57454 ocircumflex afii57455 afii57456 divide afii57457 ugrave "
     "afii57458 ucircumflex udieresis afii299 afii300 afii57519 "},
    {222, 160,
     "nbspace kokaithai khokhaithai khokhuatthai khokhwaithai khokhonthai khorakhangthai "
     "ngonguthai chochanthai chochingthai chochangthai sosothai chochoethai yoyingthai dochadathai "
     "topatakthai thothanthai thonangmonthothai thophuthaothai nonenthai dodekthai totaothai "
     "thothungthai thothahanthai thothongthai nonuthai bobaimaithai poplathai phophungthai "
     "fofathai phophanthai fofanthai phosamphaothai momathai yoyakthai roruathai ruthai lolingthai "
     "luthai wowaenthai sosalathai sorusithai sosuathai hohipthai lochulathai oangthai "
     "honokhukthai paiyannoithai saraathai maihanakatthai saraaathai saraamthai saraithai "
     "saraiithai sarauethai saraueethai sarauthai sarauuthai phinthuthai null null null null "
     "bahtthai saraethai saraaethai saraothai saraaimaimuanthai saraaimaimalaithai lakkhangyaothai "
     "maiyamokthai maitaikhuthai maiekthai maithothai maitrithai maichattawathai thanthakhatthai "
     "nikhahitthai yamakkanthai fongmanthai zerothai onethai twothai threethai fourthai fivethai "
     "sixthai seventhai eightthai ninethai angkhankhuthai khomutthai null null null null "},
};

}  // namespace

// ---------------------------------------------------------------- texts

int32_t CodePageOfCharset(int32_t Charset) {
    // Character sets not listed, among them 0, 1 and the symbol set 2, are read as Western code
    // page 1252.
    switch (Charset) {
        case 128: return 932;
        case 129: return 949;
        case 134: return 936;
        case 136: return 950;
        case 161: return 1253;
        case 162: return 1254;
        case 163: return 1258;
        case 177: return 1255;
        case 178: return 1256;
        case 186: return 1257;
        case 204: return 1251;
        case 222: return 874;
        case 238: return 1250;
        default: return 1252;
    }
}

// Gives 1 to 4 for the four CJK character sets and 0 for others. SelectFont uses the state less
// one as an index into its table of predefined CJK fonts, so the order here and there must agree.
int32_t CjkStateOfCharset(int32_t Charset) {
    switch (Charset) {
        case 128: return 1;
        case 129: return 2;
        case 134: return 3;
        case 136: return 4;
        default: return 0;
    }
}

char32_t CodePageChar(int32_t CodePage, uint8_t Byte) {
    // Thai has its own lookup and is handled before the general code page table is asked.
    if (CodePage == 874) {
        const char32_t c = platform::thaiCodePoint(Byte);
        // A result of 0 for a byte other than 0 counts as "no character", and the byte value
        // itself is returned.
        return c != 0 || Byte == 0 ? c : Byte;
    }
    platform::CodePage cp;
    // With an unknown code page the byte value serves as the character.
    if (!platform::codePageFromNumber(CodePage, cp)) return Byte;
    return platform::codePoint(Byte, cp);
}

// The reverse of CodePageChar. On failure Byte is left untouched, and TextWidthW relies on that to
// keep its preset question mark.
bool CodePageByte(int32_t CodePage, char32_t Char, uint8_t& Byte) {
    if (CodePage == 874) {
        // The Thai table is searched from 0 upwards and the first match wins. Bytes without a
        // character also look up as 0, so character 0 is accepted for byte 0 alone.
        for (int b = 0; b < 256; ++b)
            if (platform::thaiCodePoint(uint8_t(b)) == Char && (Char != 0 || b == 0)) {
                Byte = uint8_t(b);
                return true;
            }
        return false;
    }
    platform::CodePage cp;
    if (!platform::codePageFromNumber(CodePage, cp)) {
        // For an unknown code page only ASCII is converted: "A" gives 65, while U+00E9 is refused.
        if (Char > 127) return false;
        Byte = uint8_t(Char);
        return true;
    }
    // A local byte receives the result, so a failed lookup cannot alter the caller's value.
    unsigned char b = 0;
    if (!platform::byteOf(Char, b, cp)) return false;
    Byte = b;
    return true;
}

// Builds the dictionary text of an encoding, or an empty string when no object of its own is
// needed. EncodingFor answers an empty result with the predefined WinAnsiEncoding.
std::string EncodingBody(int32_t Charset, uint8_t PDFAMode) {
    if (Charset == 2) return {};
    for (const EncodingTable& t : kEncodings) {
        if (t.charset != Charset) continue;
        std::string names;
        std::string_view all = t.names;
        int32_t column = 0;
        size_t p = 0;
        while (p < all.size()) {
            const size_t e = all.find(' ', p);
            const std::string_view n = all.substr(p, e == std::string_view::npos ? all.size() - p : e - p);
            if (!n.empty()) {
                names += "/";
                names += n;
                // A line break after every eighth name keeps the lines short; it has no meaning in
                // the PDF.
                if (++column % 8 == 0) names += "\n";
            }
            // The last name may end with the text instead of a blank; without this exit p would
            // wrap to 0 and the loop start over.
            if (e == std::string_view::npos) break;
            p = e + 1;
        }
        const std::string array = "[" + std::to_string(t.first) + " " + names + "]";
        if (Charset == 186) return "/Type/Encoding/BaseEncoding/WinAnsiEncoding/Differences\n" + array;
        return "/Type/Encoding/Differences\n" + array + "\n/BaseEncoding/WinAnsiEncoding";
    }
    // These two modes get no Differences array for a character set without a table, so the
    // predefined encoding is used.
    if (PDFAMode == 1 || PDFAMode == 2) return {};
    // Western text needs a single difference: code 128 is named as the Euro.
    return "/Type/Encoding/Differences\n[128 /Euro]/BaseEncoding/WinAnsiEncoding";
}

// Writes a CMap from which a reader gets the characters back, for copying and searching. Pairs
// hold code and character and are taken by value because they are sorted here; either identity
// flag makes the function ignore them.
std::string ToUnicodeCMapText(std::vector<std::pair<uint32_t, uint32_t>> Pairs, bool Identity16, bool Identity8) {
    std::string s =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo\n"
        "<</Registry (Adobe)/Ordering(UCS)/Supplement 0>> def\n/CMapType 2 def\n";
    s += "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    if (Identity16) {
        s += "1 beginbfrange\n<0000> <FFFF> <0000>\nendbfrange\n";
    } else if (Identity8) {
        s += "1 beginbfrange\n<00> <FF> <0000>\nendbfrange\n";
    } else {
        // Sorting orders equal codes by character, so unique keeps the lowest one: (5, 65) and (5,
        // 97) leave code 5 with 65. Duplicates do occur, since MapCID may give two characters with
        // the same glyph one CID.
        std::sort(Pairs.begin(), Pairs.end());
        Pairs.erase(std::unique(Pairs.begin(), Pairs.end(),
                                [](const auto& a, const auto& b) { return a.first == b.first; }),
                    Pairs.end());
        std::vector<std::string> singles, ranges;
        for (size_t i = 0; i < Pairs.size();) {
            size_t j = i;
            // A range grows while code and character both rise by one. It stops where the low byte
            // of the code returns to 00, because a range may vary in the last byte only, and at
            // characters above 0xFFFF, which hex4 would cut. Codes 0x41 to 0x43 for the same
            // characters become "<0041> <0043> <0041>", and 0xFE, 0xFF, 0x100 are split before
            // 0x100.
            while (j + 1 < Pairs.size() && Pairs[j + 1].first == Pairs[j].first + 1 &&
                   Pairs[j + 1].second == Pairs[j].second + 1 && (Pairs[j + 1].first & 0xFF) != 0 &&
                   Pairs[j + 1].second <= 0xFFFF)
                ++j;
            if (j > i)
                ranges.push_back("<" + hex4(Pairs[i].first) + "> <" + hex4(Pairs[j].first) + "> <" +
                                 hex4(Pairs[i].second) + ">");
            else
                singles.push_back("<" + hexMin2(Pairs[i].first) + "> <" + hexUtf16(Pairs[i].second) + ">");
            i = j + 1;
        }
        // The count has to stand before its entries, so it is worked out per block: 250 single
        // entries give blocks of 99, 99 and 52.
        for (size_t i = 0; i < singles.size(); i += 99) {
            const size_t n = std::min<size_t>(99, singles.size() - i);
            s += std::to_string(n) + " beginbfchar\n";
            for (size_t k = 0; k < n; ++k) s += singles[i + k] + "\n";
            s += "endbfchar\n";
        }
        // at most 100 entries a block is what readers accept
        for (size_t i = 0; i < ranges.size(); i += 100) {
            const size_t n = std::min<size_t>(100, ranges.size() - i);
            s += std::to_string(n) + " beginbfrange\n";
            for (size_t k = 0; k < n; ++k) s += ranges[i + k] + "\n";
            s += "endbfrange\n";
        }
    }
    s += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
    return s;
}

// Writes the W array in its two forms. Three codes 32 to 34 of width 250 and code 36 of width 500
// give "[32 34 250 36[500]]", provided neither width is the default.
std::string WArrayText(std::vector<std::pair<uint32_t, int32_t>> e, int32_t DefaultWidth) {
    // Runs are found by comparing neighbours, so the codes must be in ascending order.
    std::sort(e.begin(), e.end());
    std::string s = "[";
    size_t i = 0;
    while (i < e.size()) {
        // Readers take the default width for codes that are not listed, so an entry with it need
        // not start a group.
        if (e[i].second == DefaultWidth) {
            ++i;
            continue;
        }
        s += std::to_string(e[i].first);
        // At least two successive codes of equal width use the short form: first code, last code,
        // width.
        if (i + 1 < e.size() && e[i + 1].second == e[i].second && e[i + 1].first == e[i].first + 1) {
            size_t j = i + 1;
            while (j + 1 < e.size() && e[j + 1].second == e[i].second && e[j + 1].first == e[j].first + 1) ++j;
            s += " " + std::to_string(e[j].first) + " " + std::to_string(e[i].second) + " ";
            i = j + 1;
        } else {
            // Otherwise the widths of successive codes are listed one by one, so 65 with 667 and
            // 66 with 610 give "65[667 610]". The list runs on to the next gap in the codes,
            // taking in default and equal widths on the way, which stays correct because each
            // width is spelled out.
            s += "[" + std::to_string(e[i].second);
            size_t j = i;
            while (j + 1 < e.size() && e[j + 1].first == e[j].first + 1) {
                ++j;
                s += ' ';
                s += std::to_string(e[j].second);
            }
            s += "]";
            i = j + 1;
        }
    }
    return s + "]";
}

// Drops blanks, parentheses and control characters and raises the letter after a blank: "times new
// roman" becomes "timesNewRoman". The first letter is left alone; loadTrueTypeFace raises it.
std::string PostScriptName(const std::string& Face) {
    std::string s;
    bool upper = false;
    for (char ch : Face) {
        const uint8_t c = uint8_t(ch);
        if (c == '(' || c == ')') continue;
        if (c == ' ') {
            // The flag survives further dropped characters, so several blanks in a row act like
            // one.
            upper = true;
            continue;
        }
        if (c < 33) continue;
        s += upper ? char(std::toupper(c)) : char(c);
        upper = false;
    }
    return s;
}

// Writes bytes that would end or break a PDF name as "#" and two hex digits: "A B" becomes
// "A#20B". The "#" is escaped as well, so an already escaped name must not be passed again, or
// "#20" turns into "#2320".
std::string EscapeFontName(const std::string& Name) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (char ch : Name) {
        const uint8_t c = uint8_t(ch);
        if (c == '#' || c == ' ' || c > 127 || c < 33 || c == '/' || c == '(' || c == ')' || c == '<' || c == '>' ||
            c == '[' || c == ']' || c == '{' || c == '}' || c == '%') {
            s += '#';
            s += d[c >> 4];
            s += d[c & 15];
        } else {
            s += char(c);
        }
    }
    return s;
}

// ---------------------------------------------------------------- font program

std::string SubsetTag(const std::string& fontName, const std::vector<uint8_t>& usedGlyphs) {
    // The tag is a hash of the font name and the used glyphs, not a random value, so the same
    // subset gets the same tag in every run.
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    auto mischen = [&h](uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    };
    for (char c : fontName) mischen(uint8_t(c));
    // Glyphs are mixed in by ascending index, which makes the tag independent of the order in
    // which the text was drawn.
    for (size_t g = 0; g < usedGlyphs.size(); ++g)
        if (usedGlyphs[g]) {
            mischen(uint8_t(g));
            mischen(uint8_t(g >> 8));
            mischen(uint8_t(g >> 16));
        }
    // Six capital letters are filled in below and the seventh character stays "+", giving the
    // prefix form "ABCDEF+" that marks a subset in PDF.
    std::string tag(7, '+');
    for (int i = 0; i < 6; ++i) {
        tag[size_t(i)] = char('A' + h % 26);
        h /= 26;
    }
    return tag;
}

// Chooses between the subset and the whole file, then lets the base class write the stream. The
// glyph marks must be complete by now, since the subset is cut from them here.
void TKPPDFFontStream::WriteStream() {
    // Several fonts may share this program, and both TKPPDFFont::WriteObject and WriteAll call
    // this method.
    if (Written) return;
    std::string data;
    SubsetWritten = false;
    if (!FontFile.empty()) {
        bool done = false;
        if (HasTables && !Full) {
            std::string subset;
            // SubsetFont gets copies, so the marks in Tables stay as they are whatever it does
            // with its arguments.
            std::vector<uint16_t> newIndex = Tables.NewIndex;
            std::vector<uint8_t> used = Tables.Used;
            try {
                if (SubsetFont(FontFile, subset, newIndex, used, CidForm, FontName)) {
                    data = std::move(subset);
                    done = SubsetWritten = true;
                }
            } catch (const std::exception&) {
                done = false;
            }
        }
        // When no subset was asked for, or making one failed or threw, the whole file goes in.
        if (!done) data = FontFile;
    }
    Data = std::move(data);
    // The length is that of the font program before the base class writes the stream.
    FontLength = uint32_t(Data->size());
    // The file's bytes can be large and are no longer needed, since Data now holds what is
    // written. The shrink is there because clear alone may keep the memory.
    FontFile.clear();
    FontFile.shrink_to_fit();
    TKPPDFStream::WriteStream();
}

// ---------------------------------------------------------------- W array

std::string TKPPDFWArray::AsString() {
    // In kind 2 the widths are listed by assigned CID. In kind 1 the character is its own CID,
    // except above U+FFFF: character 0x1F600 with CID 0xD800 is listed under 55296.
    std::vector<std::pair<uint32_t, int32_t>> e;
    for (const auto& [code, v] : Codes)
        if (v.used && v.width != 0) e.emplace_back(Kind == 2 || code > 0xFFFF ? v.cid : code, v.width);
    return WArrayText(std::move(e), DefaultWidth);
}

std::string TKPPDFWArray::CidToGidData() const {
    // indexed by CID: the character itself, for one above U+FFFF the CID it was given
    uint32_t highest = 0;
    // The highest CID in use sets the table's length, so all entries have to be known before this
    // is called.
    for (const auto& [code, v] : Codes)
        if (v.used) highest = std::max<uint32_t>(highest, v.cid);
    // Two bytes per CID, counted from 0: a highest CID of 65 needs 132 bytes. CIDs without an
    // entry stay at glyph 0, the missing glyph.
    std::string d(size_t(highest + 1) * 2, '\0');
    for (const auto& [code, v] : Codes) {
        if (!v.used) continue;
        // High byte first: CID 65 with glyph 36 puts 0 into byte 130 and 36 into byte 131.
        d[size_t(v.cid) * 2] = char(v.glyph >> 8);
        d[size_t(v.cid) * 2 + 1] = char(v.glyph & 0xFF);
    }
    return d;
}

// ---------------------------------------------------------------- descriptor

std::string TKPFontDescriptor::AsString() {
    // The name is escaped here and must be passed in plain. TKPPDFFont::WriteObject puts the
    // subset tag in front of it before this object is written, so that both name the same font.
    std::string s = "/Type/FontDescriptor\n/FontName/" + EscapeFontName(FontName);
    s += "\n/Ascent " + std::to_string(Ascent);
    s += "\n/CapHeight " + std::to_string(CapHeight);
    s += "\n/Descent " + std::to_string(Descent);
    s += "\n/Flags " + std::to_string(Flags);
    s += "\n/FontMatrix [0.001 0 0 0.001 0 0]";
    if (CIDKind != 0)
        s += "\n/FontBBox [0 0 0 0] ";
    else
        s += "\n/FontBBox [" + std::to_string(BBox[0]) + " " + std::to_string(BBox[1]) + " " + std::to_string(BBox[2]) +
             " " + std::to_string(BBox[3]) + "]";
    s += "\n/ItalicAngle " + std::to_string(ItalicAngle);
    s += "\n/StemV " + std::to_string(StemV);
    s += "\n/AvgWidth " + std::to_string(AvgWidth);
    s += "\n/Leading " + std::to_string(Leading);
    s += "\n/MaxWidth " + std::to_string(MaxWidth);
    s += "\n/XHeight " + std::to_string(XHeight);
    // WriteObject of the font creates the CIDSet before it writes the descriptor and writes the
    // stream itself afterwards, hence a reference to an object that follows.
    if (CIDSet) s += "\n/CIDSet " + CIDSet->GetReference();
    // Both flags count: Embed is this font's decision, Embedded that of the program, which other
    // fonts may share. Without the entry a reader has to find the face by its name.
    if (CJKState == 0 && Embed && Program && Program->Embedded)
        s += "\n/FontFile2 " + Program->GetReference();
    return s;
}

// ---------------------------------------------------------------- font

uint16_t TKPPDFFont::GlyphOfChar(char32_t C) const {
    const TKPPDFFontStream* p = Program();
    // Glyph 0 therefore means either "not in the font" or "no tables read"; HasGlyph treats the
    // second case differently.
    if (!p || !p->HasTables) return 0;
    return p->Tables.GlyphOf(C);
}

bool TKPPDFFont::HasGlyph(char32_t C) const {
    const TKPPDFFontStream* p = Program();
    if (!p || !p->HasTables) return true;  // nothing known: taken as present
    return p->Tables.GlyphOf(C) != 0;
}

double TKPPDFFont::TextWidth(const uint8_t* Bytes, int32_t Count, double Size) const {
    // Advances are summed in thousandths of the font size and scaled once at the end: 667 and 610
    // at size 10 give 12.77.
    double w = 0;
    const TKPPDFFontStream* p = Program();
    for (int32_t i = 0; i < Count; ++i) {
        const uint8_t b = Bytes[i];
        if (p && p->HasTables && Descriptor) {
            // The glyph's own advance comes first. Fonts without a descriptor, such as the base-14
            // fonts, are measured from the Widths array.
            w += p->Tables.Advance1000(uint32_t(Descriptor->CodeToGlyph[b]));
        } else if (Widths) {
            // The array starts at FirstChar, so with 32 there, byte 65 reads index 33. Codes
            // outside it add nothing.
            const int32_t k = int32_t(b) - FirstChar;
            if (k >= 0 && size_t(k) < Widths->Values.size()) w += Widths->Values[size_t(k)];
        }
    }
    return w * Size / 1000.0;
}

double TKPPDFFont::TextWidthW(const char16_t* Chars, int32_t Count, double Size, bool SkipBlanks) const {
    const TKPPDFFontStream* p = Program();
    if (!(p && p->HasTables)) {
        // Without tables the text is brought into the font's code page and measured as bytes.
        std::string bytes;
        // A negative count would become a huge unsigned number, so it is raised to 0 first. The
        // step k is handed to CharAt16 so that a surrogate pair can count as one character.
        for (size_t i = 0, k = 1; i < size_t(std::max(Count, 0)); i += k) {
            uint8_t b = '?';
            const char32_t c = CharAt16(Chars, size_t(Count), i, k);
            // This branch leaves out control characters along with the blank; the branch with
            // tables below leaves out character 32 alone.
            if (SkipBlanks && c < 33) continue;
            // If the character is not in the code page, b keeps the question mark and its width is
            // counted.
            CodePageByte(CodePage, c, b);
            bytes += char(b);
        }
        return TextWidth(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()), Size);
    }
    double w = 0;
    for (size_t i = 0, k = 1; i < size_t(std::max(Count, 0)); i += k) {
        const char32_t c = CharAt16(Chars, size_t(Count), i, k);
        if (SkipBlanks && c == 32) continue;
        w += p->Tables.Advance1000(p->Tables.GlyphOf(c));
    }
    return w * Size / 1000.0;
}

void TKPPDFFont::MarkUsedText(const uint8_t* Bytes, int32_t Count) {
    TKPPDFFontStream* p = Program();
    // Marks serve to choose what goes into an embedded program, so without one there is nothing to
    // record.
    if (!p || !p->Embedded || !p->HasTables) return;
    for (int32_t i = 0; i < Count; ++i) {
        // In a symbol font the byte itself is the character and goes through no code page. The
        // flag passed with it tells MarkChar which of the two cases it has.
        if (Charset == 2) {
            p->Tables.MarkChar(Bytes[i], -1, true, p->UsedChars);
        } else {
            p->Tables.MarkChar(CodePageChar(CodePage, Bytes[i]), -1, false, p->UsedChars);
        }
    }
}

void TKPPDFFont::MarkUsedTextW(const char16_t* Chars, int32_t Count) {
    TKPPDFFontStream* p = Program();
    if (!p || !p->Embedded || !p->HasTables) return;
    // The characters are Unicode already, so they are marked without a code page, unlike in
    // MarkUsedText.
    for (size_t i = 0, k = 1; i < size_t(std::max(Count, 0)); i += k)
        p->Tables.MarkChar(CharAt16(Chars, size_t(Count), i, k), -1, false, p->UsedChars);
}

// Returns the CID to write for a character and puts its width in thousandths into Width. The first
// use fixes CID, glyph and width in WArray->Codes, and later calls return the same values, so text
// already written stays right. On entry Width is the fallback for a glyph without an advance. If
// the font has no W array, tables or embedded program, the result is 0 and Width is unchanged.
int32_t TKPPDFFont::MapCID(uint32_t Code, int32_t& Width) {
    TKPPDFFontStream* p = Program();
    if (!WArray || !p || !p->HasTables || !Descriptor || !Descriptor->Embed) return 0;
    TKP_TTF_CMAP& t = p->Tables;
    if (Code <= 0xFFFF) {
        // 4096 words of 16 bits hold one bit for each code up to 0xFFFF: character 65 is bit 1 of
        // word 4.
        if (p->UsedChars.size() < 4096) p->UsedChars.resize(4096, 0);
        p->UsedChars[Code / 16] |= uint16_t(1u << (Code % 16));
    }
    // The index operator creates an empty entry for a new character, so it is the used flag that
    // tells a first use from a repeat.
    TKPPDFWArray::Entry& e = WArray->Codes[Code];
    if (!e.used) {
        const uint16_t g = t.GlyphOf(Code);
        e.used = true;
        e.glyph = g;
        // CIDs have 16 bits, so a character above U+FFFF cannot be its own CID. It borrows one
        // from the surrogate range, which no single character occupies: the first gets 0xD800, and
        // there is room for 2048.
        if (Descriptor->CIDKind == 1 && Code > 0xFFFF) {
            // no CID is left once the surrogate halves are taken: the missing glyph
            e.cid = WArray->SurrogateCids < 0x800 ? uint16_t(0xD800 + WArray->SurrogateCids++) : 0;
            if (e.cid == 0) e.glyph = 0;
            else if (g < t.NumGlyphs) t.NewIndex[g] = g;
            // The resize above was skipped for a character above U+FFFF, so the array may still be
            // empty here.
            if (p->UsedChars.size() < 4096) p->UsedChars.resize(4096, 0);
            p->UsedChars[e.cid / 16] |= uint16_t(1u << (e.cid % 16));
        } else if (Descriptor->CIDKind == 1) {
            e.cid = uint16_t(Code);
            // Glyphs keep their old numbers in this kind, because the CID-to-glyph table written
            // later refers to them.
            if (g < t.NumGlyphs) t.NewIndex[g] = g;
        } else {
            // Kind 2 numbers glyphs in the order of first use. A second character with the same
            // glyph gets the number already given, so the glyph is not numbered twice.
            if (g < t.NumGlyphs && t.Used[g]) {
                e.cid = t.NewIndex[g];  // the glyph's own number
            } else {
                e.cid = uint16_t(++WArray->CidCounter);
                if (g < t.NumGlyphs) t.NewIndex[g] = e.cid;
            }
        }
        // This must stay below the test of Used in kind 2, otherwise a new glyph would look
        // numbered already.
        if (g < t.NumGlyphs) t.Used[g] = 1;
        // A blank alone does not count as visible text; WriteObject leaves the font program out
        // when nothing else was drawn.
        if (Code != 32) t.VisibleUsed = true;
        int32_t w = 0;
        // The font's own advance is preferred, then the caller's width, then the default.
        if (g < t.NumGlyphs && t.Advance[g] > 0) w = int32_t(std::lround(t.Advance1000(g)));
        else if (Width > 0) w = Width;
        else w = WArray->DefaultWidth;
        // The entry stores 16 bits, so the value is limited instead of wrapping.
        e.width = uint16_t(std::clamp(w, 0, 65535));
    }
    Width = e.width;
    return e.cid;
}

// ResourceTable writes "/F3 " and then this value, so further parts can slip their own names into
// the same dictionary, as in "12 0 R/F3_1 15 0 R". PartReferences is filled by writeType3, so the
// font has to be written before this is asked for.
std::string TKPPDFFont::ResourceEntry() {
    std::string s = GetReference();
    for (size_t k = 0; k < PartReferences.size(); ++k)
        s += "/F" + std::to_string(Number) + "_" + std::to_string(k + 1) + " " + PartReferences[k];
    return s;
}

void TKPPDFFont::writeType3() {
    // With no glyph drawn a plain Helvetica entry takes the object's place, so that references to
    // its number still lead to a font.
    if (!Glyphs3 || Glyphs3->Parts.empty()) {
        MarkWritten();
        Owner->WriteLn(ObjectHeader());
        Owner->WriteLn("/Type/Font/Subtype/Type1/BaseFont/Helvetica\n");
        Owner->WriteLn(">>\r\nendobj");
        return;
    }
    // Each part becomes a Type 3 font of its own. The first takes this object's number, and the
    // others become separate objects listed in PartReferences.
    for (size_t k = 0; k < Glyphs3->Parts.size(); ++k) {
        const TKPDF_Type3Element& part = Glyphs3->Parts[k];
        std::string procs, widths, differences;
        int32_t box[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < part.Glyphs.size(); ++i) {
            const TKPDF_Type3CharProcs& g = part.Glyphs[i];
            auto stream = std::make_unique<TKPPDFStream>(Owner);
            // The d1 operator states the glyph's width and box and makes it a pure shape, coloured
            // by the text that uses it.
            stream->Data = std::to_string(g.Width) + " 0 " + std::to_string(g.Box[0]) + " " + std::to_string(g.Box[1]) +
                           " " + std::to_string(g.Box[2]) + " " + std::to_string(g.Box[3]) + " d1 0 w 1 j " + g.Content;
            stream->ForceCompression = true;
            stream->WriteStream();
            // Codes start at 33, so the first glyph is code 33, and with three glyphs LastChar is
            // 35. The code also serves as the glyph's name, which has to be the same in CharProcs
            // and in Differences.
            const std::string code = std::to_string(33 + i);
            procs += "/" + code + " " + stream->GetReference() + "\n";
            widths += std::to_string(g.Width) + " ";
            differences += "/" + code;
            // The box starts with zeros, so the union of the glyph boxes contains the origin as
            // well.
            for (int b = 0; b < 2; ++b) box[b] = std::min(box[b], g.Box[b]);
            for (int b = 2; b < 4; ++b) box[b] = std::max(box[b], g.Box[b]);
            // Ownership passes to the font, which keeps the stream objects beyond this loop.
            Type3Objects.push_back(std::move(stream));
        }
        auto cmap = std::make_unique<TKPPDFStream>(Owner);
        cmap->Data = TKPDF_Type3::PartCMap(part);
        cmap->ForceCompression = true;
        cmap->WriteStream();
        // The text starts without its slash: the first part adds it when writing, the others hand
        // the text to TKPPDFName as it is.
        const std::string body = "Type/Font/Subtype/Type3/FontMatrix [0.001 0 0 0.001 0 0]/FontBBox [" +
                                 std::to_string(box[0]) + " " + std::to_string(box[1]) + " " + std::to_string(box[2]) +
                                 " " + std::to_string(box[3]) + "]\n/ToUnicode " + cmap->GetReference() +
                                 "\n/BaseFont/" + EscapeFontName(PostScriptName(FaceName)) + "/FirstChar 33 /LastChar " +
                                 std::to_string(32 + part.Glyphs.size()) + "/Widths[" + widths + "]\n/CharProcs <<\n" +
                                 procs + ">>/Encoding << /Differences [33" + differences + "]>>";
        Type3Objects.push_back(std::move(cmap));
        if (k == 0) {
            MarkWritten();
            Owner->WriteLn(ObjectHeader());
            Owner->WriteLn("/" + body);
            Owner->WriteLn(">>\r\nendobj");
        } else {
            auto obj = std::make_unique<TKPPDFName>(Owner, body);
            obj->WriteObject();
            PartReferences.push_back(obj->GetReference());
            Type3Objects.push_back(std::move(obj));
        }
    }
}

// Writes the font and what hangs on it. Names and embedding are settled first, then the dependent
// objects go out, and the font's own dictionary comes last. The order matters, because the
// descriptor's text uses the tagged name and the CIDSet that are set up here.
void TKPPDFFont::WriteObject() {
    if (Written) return;
    if (Type3) {
        writeType3();
        return;
    }
    TKPPDFFontStream* program = Program();
    TKPFontDescriptor* d = Descriptor.get();
    const bool cid = IsCid();
    // Without tables it is unknown what was drawn, so the text is taken as visible.
    const bool visible = program && program->HasTables ? program->Tables.VisibleUsed : true;
    // This has to come before subset is worked out below, so that a font left without a program
    // gets no subset tag either.
    if (d && d->Embed && program && !d->FullEmbed && !visible && d->CJKState == 0) {
        // nothing visible was drawn: no program is needed
        d->Embed = false;
    }
    // A CID font is of no use without glyphs, so a plain Helvetica entry takes its object number,
    // and the width array, CMap and descriptor are not written.
    if (cid && !visible) {
        MarkWritten();
        Owner->WriteLn(ObjectHeader());
        Owner->WriteLn("/Type/Font/Subtype/Type1/BaseFont/Helvetica\n");
        Owner->WriteLn(">>\r\nendobj");
        return;
    }
    const bool subset = d && (cid || (d->Embed && !d->FullEmbed && program));
    const std::string name = EscapeFontName(FaceName);
    // The tag is put in front of the stored name. A second pass would add another one, which the
    // check of Written at the top prevents.
    if (d && subset && d->CJKState == 0) {
        static const std::vector<uint8_t> keine;
        d->FontName = SubsetTag(d->FontName, program && program->HasTables ? program->Tables.Used : keine) + d->FontName;
    }
    const std::string baseName = d ? EscapeFontName(d->FontName) : name;

    std::string text;
    if (Standard) {
        text = Dictionary;
    } else if (cid && d) {
        // The descendant is created with empty text first, because EncryptText needs the object
        // that will hold the strings: in PDF encryption the key may depend on the object's number.
        d->Descendant = std::make_unique<TKPPDFName>(Owner, "");
        std::string info = "/CIDSystemInfo <</Ordering(" + EscapeString(EncryptText(d->Descendant.get(), "Identity")) +
                           ")/Registry(" + EscapeString(EncryptText(d->Descendant.get(), "Adobe")) +
                           ")/Supplement 0>>";
        // Kind 1 needs a map from CID to glyph, since its CIDs are characters. In kind 2 the CIDs
        // are the glyphs' new numbers, so no map is written.
        d->Descendant->Text = "Type/Font/Subtype/CIDFontType2\n/W " + WArray->GetReference() + "/DW " +
                              std::to_string(WArray->DefaultWidth) + "/BaseFont/" + baseName + "\n" +
                              (d->CIDKind == 1 && CIDToGID ? "/CIDToGIDMap " + CIDToGID->GetReference() + "\n" : "") +
                              info + "\n/FontDescriptor " + d->GetReference();
        // Identity-H reads the text two bytes at a time and takes the value as the CID, which is
        // the form MapCID's results need.
        text = "Type/Font/Subtype/Type0\n/BaseFont/" + baseName + "\n/Encoding/Identity-H\n/DescendantFonts[" +
               d->Descendant->GetReference() + "]\n/ToUnicode " + CMap->GetReference();
    } else if (CJKState != 0) {
        text = Dictionary;
    } else {
        // EncodingFor may create a new encoding object at this point; WriteAll goes over the
        // encodings a second time for that reason.
        text = "Type/Font\n/Subtype/TrueType\n/BaseFont/" + baseName + "\n/Encoding " +
               List->EncodingFor(Charset, Symbolic) + "\n";
        if (CMap) text += "/ToUnicode " + CMap->GetReference();
    }
    // dependants first
    if (Widths && !cid && CJKState == 0) Widths->WriteObject();
    if (d) {
        if (d->CIDSystemInfo) d->CIDSystemInfo->WriteObject();
        if (d->Descendant) d->Descendant->WriteObject();
        if (cid && program && program->HasTables) {
            // one bit per used character
            std::string bits;
            // UsedChars counts bits from the low end of 16-bit words, a CIDSet from the high end
            // of bytes, so the bits are moved one at a time. Number 65 is bit 1 of word 4 and
            // becomes 0x40 in byte 8.
            const auto& u = program->UsedChars;
            for (size_t e = 0; e < u.size() * 16; ++e) {
                if (!(u[e / 16] & (1u << (e % 16)))) continue;
                // The string grows on demand and so ends with the byte of the highest number in
                // use.
                if (bits.size() <= e / 8) bits.resize(e / 8 + 1, '\0');
                bits[e / 8] = char(uint8_t(bits[e / 8]) | (0x80 >> (e % 8)));
            }
            d->CIDSet = std::make_unique<TKPPDFStream>(Owner);
            d->CIDSet->Data = bits;
            d->CIDSet->ForceCompression = true;
        }
        // The CIDSet exists by now, so the descriptor can refer to it; its stream follows.
        d->WriteObject();
        if (d->CIDSet) d->CIDSet->WriteStream();
    }
    if (CMap && !CMap->Written) {
        // For a CID font the pairs can be gathered only now, after all text has been drawn. A
        // single-byte font got its CMap text in loadTrueTypeFace.
        if (cid && WArray) {
            std::vector<std::pair<uint32_t, uint32_t>> pairs;
            for (const auto& [code, e] : WArray->Codes)
                if (e.used) pairs.emplace_back(e.cid, code);
            // the pairs also when CIDs are the characters: one range over all codes is not read alike everywhere
            CMap->Data = ToUnicodeCMapText(std::move(pairs), false, false);
        }
        CMap->WriteStream();
    }
    if (cid && WArray) {
        // The table is built from the entries MapCID collected, so text drawn later would be
        // missing from it.
        if (CIDToGID) CIDToGID->Data = WArray->CidToGidData();
        WArray->WriteObject();
        if (CIDToGID) CIDToGID->WriteStream();
        // CID fonts write their program here; programs of single-byte fonts are left to WriteAll.
        if (program && d->Embed) {
            program->CidForm = true;
            program->WriteStream();
        }
    }
    MarkWritten();
    Owner->WriteLn(ObjectHeader());
    std::string body = "/" + text;
    if (CJKState == 0 && !cid) {
        // The range must agree with the Widths array, whose first value belongs to FirstChar.
        body += "/FirstChar " + std::to_string(FirstChar) + "/LastChar " + std::to_string(LastChar);
        if (Widths) body += "/Widths " + Widths->GetReference();
        if (d) body += "/FontDescriptor " + d->GetReference();
    }
    Owner->WriteLn(body);
    Owner->WriteLn(">>\r\nendobj");
    // The widths are released with the font written. TextWidth falls back on them when there are
    // no tables, so such a font has to be measured before this point.
    Widths.reset();
}

// ---------------------------------------------------------------- list

namespace {
platform::FreeTypeFontProvider& freeTypeProvider() {
    // One provider serves the whole process and is created on first use.
    static platform::FreeTypeFontProvider provider;
    return provider;
}
}  // namespace

platform::FontProvider& InstalledFontProvider() { return freeTypeProvider(); }

TKPFontList::Face TKPFontList::InstalledFace(const std::string& name, bool bold, bool italic) {
    // The lock guards the cache and also covers the provider, which all callers share.
    static std::mutex lock;
    static std::map<std::pair<std::string, int32_t>, std::string> files;
    std::lock_guard guard(lock);
    platform::FreeTypeFontProvider* provider = &freeTypeProvider();
    Face f;
    platform::LogFont lf;
    lf.lfFaceName = name;
    lf.lfWeight = bold ? 700 : 400;
    lf.lfItalic = italic ? 1 : 0;
    // A negative height follows the Windows convention: it asks for the character height, not the
    // cell height.
    lf.lfHeight = -1000;
    const auto r = provider->resolve(lf);
    // When nothing matches, the face is returned without file or family.
    if (!r) return f;
    // The face index is part of the key because a collection file holds several faces under one
    // path.
    const auto key = std::make_pair(r->path, r->faceIndex);
    auto it = files.find(key);
    if (it == files.end()) {
        std::ifstream in(r->path, std::ios::binary);
        // Each file is read once per face and kept for the life of the process. A file that cannot
        // be read gives no bytes.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        it = files.emplace(key, ExtractCollectionFace(bytes, r->faceIndex)).first;
    }
    f.Found = !it->second.empty();
    f.Family = r->family;
    f.File = it->second;
    // These tell what the resolved file offers, not what was asked for; loadTrueTypeFace compares
    // the two.
    f.Bold = r->bold;
    f.Italic = r->italic;
    return f;
}

// Returns the encoding's name or the reference of an encoding object, created on first request and
// then shared by fonts of the same character set. Symbol fonts get the predefined name.
std::string TKPFontList::EncodingFor(int32_t Charset, bool Symbolic) {
    if (Charset == 2 || Symbolic) return "/WinAnsiEncoding";
    for (const auto& e : Encodings)
        if (int32_t(e->Number) == Charset) return e->GetReference();
    std::string body = EncodingBody(Charset, PDFAMode);
    if (body.empty()) return "/WinAnsiEncoding";
    Encodings.push_back(std::make_unique<TKPEncodingVector>(Owner, uint32_t(Charset), body));
    return Encodings.back()->GetReference();
}

// Loads a face into font: metrics, descriptor, embedding decision, shared program, widths and the
// code-to-glyph table. It throws when the face is not found or its metrics are not valid, and
// SelectFont answers that with a replacement.
void TKPFontList::loadTrueTypeFace(TKPPDFFont& font, std::string& face, int32_t charset, bool cjk) {
    const bool bold = (font.Style & 1) != 0, italic = (font.Style & 2) != 0;
    // A Source callback, if set, replaces the search among the installed fonts.
    Face f = Source ? Source(face, bold, italic) : InstalledFace(face, bold, italic);
    const TrueTypeMetrics m = ReadTrueTypeMetrics(f.File);
    // False means that the style was requested but the loaded face does not have it.
    font.HasBoldFace = !bold || f.Bold;
    font.HasItalicFace = !italic || f.Italic;
    if (!f.Found || !m.Valid)
        throw EKPPDFError("Cannot load font data  (dc=0 font=0 font=" + face + ")!");
    // Reports that the provider found another family than the one asked for; a difference in case
    // alone does not count.
    if (OnFaceReplaced && !f.Family.empty() && kleinSchrift(f.Family) != kleinSchrift(face))
        OnFaceReplaced(face, font.Style, f.Family);
    if (kleinSchrift(face) == "system") face = "Courier New";
    // Font units become thousandths of the em: with 2048 units per em, 1229 units give 600.
    const double k = 1000.0 / m.UnitsPerEm;
    auto em = [&](double v) { return int32_t(std::lround(v * k)); };
    font.FirstChar = 32;
    font.LastChar = 255;
    font.AvgWidth = std::max(1, em(m.AvgWidth));
    font.Ascent1000 = em(m.WinAscent);
    // At least 1, because the descriptor's scale below divides by it.
    font.Cell1000 = std::max(1, em(m.WinAscent + m.WinDescent));

    auto d = std::make_unique<TKPFontDescriptor>(Owner, &font);
    const bool noCid = cjk || cjkZeichensatz(charset);
    const std::string lface = kleinSchrift(face);
    const bool symbolName = lface == "symbol" || lface == "ubslogo" || lface == "webdings" ||
                            lface.rfind("wingdings", 0) == 0;
    // CIDKind 0 stands for single-byte codes, 1 for CIDs equal to the characters, 2 for CIDs
    // counted in the order of use. CJK faces stay at 0. Mode 2 moves symbol faces to kind 1 and
    // leaves other faces single-byte.
    if (noCid) d->CIDKind = 0;
    else if (EffectiveCidMode() == 2) d->CIDKind = (charset == 2 || symbolName) ? 1 : 0;
    else d->CIDKind = EffectiveCidMode();
    font.CidCapable = EffectiveCidMode() != 0;

    // names
    const std::string ps = PostScriptName(face);
    std::string name = ps;
    // Style bit 1 is bold and bit 2 italic. With the capital set below, "times new roman" in bold
    // ends as "TimesNewRoman,Bold".
    if ((font.Style & 3) == 3) name += ",BoldItalic";
    else if (font.Style & 2) name += ",Italic";
    else if (font.Style & 1) name += ",Bold";
    if (!name.empty()) name[0] = char(std::toupper(uint8_t(name[0])));
    d->FontName = name;
    // The face name with its style, so that a font list can name a single style such as
    // "Arial-Bold".
    const std::string styled = face + ((font.Style & 3) == 3 ? "-BoldItalic"
                                       : (font.Style & 2) ? "-Italic"
                                       : (font.Style & 1) ? "-Bold"
                                                          : "-Normal");
    // metrics
    d->Ascent = em(m.TypoAscent);
    d->Descent = em(m.TypoDescent);
    // A font that states no capital height gets 500, half the em.
    d->CapHeight = m.CapHeight ? em(m.CapHeight) : 500;
    d->XHeight = em(m.XHeight);
    d->Leading = em(m.InternalLeading + std::max(0, m.LineGap));
    d->AvgWidth = font.AvgWidth;
    d->ItalicAngle = int32_t(std::lround(m.ItalicAngle));
    d->BBox[0] = em(m.XMin);
    d->BBox[1] = em(m.YMin);
    d->BBox[2] = em(m.XMax);
    d->BBox[3] = em(m.YMax);
    d->Scale = 1000.0 / font.Cell1000;
    font.Symbolic = charset == 2 || lface.rfind("webdings", 0) == 0 || lface.rfind("wingdings", 0) == 0 ||
                    lface == "symbol";
    // In the descriptor's flags 32 marks a nonsymbolic font and the 4 contained in 6 a symbolic
    // one; exactly one of the two has to be set.
    d->Flags = font.Symbolic ? 6 : 32;

    // embedding
    auto listed = [&](const std::vector<std::string>& list) {
        // An entry fits the bare face, and then covers its styles, or the face with its style.
        // Case and surrounding blanks do not matter.
        for (const auto& n : list)
            if (kleinSchrift(ohneRand(n)) == lface || kleinSchrift(ohneRand(n)) == kleinSchrift(styled)) return true;
        return false;
    };
    bool notEmbedded = false;
    // A filled IncludeOnly list decides alone, and ExcludedFonts is not consulted. Without it
    // exclusions count only outside PDF/A, which requires fonts to be embedded.
    if (!IncludeOnly.empty() && !ohneRand(IncludeOnly.front()).empty()) notEmbedded = !listed(IncludeOnly);
    else if (PDFAMode == 0) notEmbedded = noCid || listed(ExcludedFonts);
    // a font whose licence allows no embedding at all is referred to by name
    const bool restricted = (m.FsType & 0x000F) == 0x0002;
    // The font's licence comes before the lists and before PDF/A; the message reports it.
    if (restricted) {
        notEmbedded = true;
        message(12, face);
    }
    const bool mode = FontMode == kpEmbedTrueTypeFonts || FontMode == kpEmbedSubsetTrueType_Charsets ||
                      FontMode == kpEmbedSubsetTrueType_UsedChar || FontMode == kpEmbedCIDFonts;
    // CJK faces are never embedded here. Other faces are embedded in the embedding modes unless
    // excluded, and in the symbol mode only if they are symbol fonts.
    bool embed = !cjk && !cjkZeichensatz(charset) && d->CJKState == 0 &&
                 ((!notEmbedded && mode) ||
                  (FontMode == kpEmbedSymbolTrueTypeFonts && font.Symbolic && !restricted));
    d->FullEmbed = FontMode != kpEmbedSubsetTrueType_Charsets && FontMode != kpEmbedSubsetTrueType_UsedChar;
    // CIDs of these kinds have meaning only together with the program they were made for, so a CID
    // font is embedded as a subset even if the lists exclude the face. A restricted licence turns
    // it back into a single-byte font instead.
    if (d->CIDKind != 0) {
        if (restricted) d->CIDKind = 0;
        else {
            embed = true;
            d->FullEmbed = false;
        }
    }
    d->Embed = embed;

    // font program, shared per face and code page
    const std::string key = kleinSchrift(ohneRand(name)) + std::to_string(font.CodePage) + (embed ? "e" : "") +
                            std::to_string(d->CIDKind);
    // The key joins name with style, code page, embedding and kind, as in "arial,bold1252e0".
    // Fonts that differ in one of them must not share marks or a program.
    TKPPDFFontStream* program = nullptr;
    for (const auto& p : Programs)
        if (p->Key == key) program = p.get();
    if (!program) {
        auto p = std::make_unique<TKPPDFFontStream>(Owner);
        p->Key = key;
        p->FontName = name;
        p->Embedded = embed;
        p->Full = d->FullEmbed;
        p->CidForm = d->CIDKind != 0;
        p->FontFile = f.File;
        const int32_t r = p->Tables.ParseFontTables(p->FontFile);
        p->HasTables = r == 0;
        p->Tables.CidFont = d->CIDKind != 0;
        // Without readable tables there can be no subset and no CIDs. The file is then embedded
        // whole, or with result 1 not at all.
        if (r != 0) {
            p->Embedded = r != 1 && embed;
            p->Full = true;
            d->FullEmbed = true;
            d->CIDKind = 0;
            if (r == 1 && embed) message(12, name);
            d->Embed = p->Embedded;
        }
        // The bytes are dropped when nothing is embedded; Tables is still used for widths and
        // glyph lookup.
        if (!p->Embedded) p->FontFile.clear();
        program = p.get();
        Programs.push_back(std::move(p));
    }
    d->Program = program;

    // These objects are created empty, and WriteObject fills them when the used characters are
    // known. The map from CID to glyph is needed for kind 1 only.
    if (d->CIDKind != 0) {
        font.CMap = std::make_unique<TKPPDFStream>(Owner);
        font.WArray = std::make_unique<TKPPDFWArray>(Owner);
        font.WArray->Kind = d->CIDKind;
        if (d->CIDKind == 1) font.CIDToGID = std::make_unique<TKPPDFStream>(Owner);
    } else {
        // widths of the codes FirstChar..LastChar and a trailing average
        font.Widths = std::make_unique<TKPPDFNumArray>(Owner);
        font.Widths->Bare = true;
        // Codes 32 to 255 give 224 widths, and the average added after the loop makes 225.
        for (int32_t c = font.FirstChar; c <= font.LastChar; ++c) {
            int32_t w = font.AvgWidth;
            if (program->HasTables) {
                const char32_t u = charset == 2 ? char32_t(c) : CodePageChar(font.CodePage, uint8_t(c));
                uint16_t g = program->Tables.GlyphOf(u);
                // Symbol fonts often keep their glyphs in the private range from 0xF000, so code
                // 65 is tried again as 0xF041.
                if (g == 0 && charset == 2) g = program->Tables.GlyphOf(0xF000 + c);
                // A code without a glyph keeps the average width. The first code, the blank, takes
                // the advance looked up even if that is glyph 0's.
                if (g != 0 || c == font.FirstChar) w = int32_t(std::lround(program->Tables.Advance1000(g)));
            }
            font.Widths->Add(w);
        }
        font.Widths->Add(font.AvgWidth);
        // outside Western text the glyph names alone do not say the characters
        if (WriteToUnicode || PDFAMode != 0 || (charset != 0 && charset != 1 && charset != 2)) {
            std::vector<std::pair<uint32_t, uint32_t>> pairs;
            bool identity = true;
            for (int32_t c = font.FirstChar; c <= 255; ++c) {
                const char32_t u = CodePageChar(font.CodePage, uint8_t(c));
                // One differing code is enough to have the pairs written: in code page 1252 code
                // 128 is the euro, U+20AC.
                if (u != char32_t(c)) identity = false;
                pairs.emplace_back(uint32_t(c), uint32_t(u));
            }
            font.CMap = std::make_unique<TKPPDFStream>(Owner);
            font.CMap->Data = ToUnicodeCMapText(std::move(pairs), false, identity);
        }
    }
    // codes to glyphs
    if (program->HasTables) {
        for (int32_t c = 1; c < 256; ++c) {
            const char32_t u = charset == 2 ? char32_t(c) : CodePageChar(font.CodePage, uint8_t(c));
            uint16_t g = program->Tables.GlyphOf(u);
            // Here a font whose metrics mark it as a symbol font gets the second try as well,
            // whatever its character set.
            if (g == 0 && (charset == 2 || m.Symbol)) g = program->Tables.GlyphOf(0xF000 + c);
            d->CodeToGlyph[c] = g;
            // In this mode the subset covers the whole character set, so its glyphs are marked in
            // advance and do not depend on the text drawn.
            if (FontMode == kpEmbedSubsetTrueType_Charsets && charset != 2 && g != 0) {
                program->Tables.Used[g] = 1;
                // The blank and the no-break space, code 160, do not count as visible.
                if (c > 32 && c != 160) program->Tables.VisibleUsed = true;
            }
        }
    }
    // The descriptor is handed over last, so a load that throws earlier does not leave a
    // half-filled one behind.
    font.Descriptor = std::move(d);
}

// Finds or creates the font for a request, makes it Current and returns its 1-based number. The
// name is first normalised, then compared with the fonts at hand, and only then is a face loaded.
// Throws if neither the face nor its replacement can be loaded; in that case no font is added.
int32_t TKPFontList::SelectFont(const std::string& FaceName, int32_t Charset, int32_t LogWidth, int32_t Style,
                                bool Type3) {
    std::string name = FaceName;
    // The handler may change the name before anything is looked up.
    if (OnFontEvent) OnFontEvent(0, Charset, name);
    std::string requested = name;
    // Keys are in lower case without surrounding blanks. The replacement is not looked up again,
    // so substitutions do not chain.
    if (auto it = Substitutes.find(kleinSchrift(ohneRand(name))); it != Substitutes.end()) name = it->second;
    // This change lasts beyond the call, because it is made before the mode is saved for restoring
    // below.
    if (PDFAMode != 0 && (FontMode == 0 || FontMode == 2 || FontMode == 3)) FontMode = kpEmbedSubsetTrueType_UsedChar;
    // a single-byte font is an embedded subset of its face, whatever the mode
    const uint8_t alterModus = FontMode, alterCidModus = CidFontMode;
    std::vector<std::string> alleEinbetten;
    if (SingleByteOnly) {
        FontMode = kpEmbedSubsetTrueType_UsedChar;
        CidFontMode = kpCIDOff;
        Type3 = false;
        // The swap empties the list for the duration of this call, so it cannot keep the face from
        // being embedded.
        alleEinbetten.swap(IncludeOnly);
    }
    // Puts the saved settings back on every way out, including the early return for a font already
    // present and an exception. alleEinbetten is declared before this object and so still exists
    // when the destructor swaps the list back.
    struct Zurueck {
        TKPFontList& l;
        uint8_t modus, cid;
        std::vector<std::string>& nur;
        ~Zurueck() {
            if (!l.SingleByteOnly) return;
            l.FontMode = modus;
            l.CidFontMode = cid;
            l.IncludeOnly.swap(nur);
        }
    } zurueck{*this, alterModus, alterCidModus, alleEinbetten};
    const std::string l = kleinSchrift(name);
    // Gives two symbol faces one spelling and maps the system face to Arial.
    if (l == "wingdings") name = "Wingdings";
    else if (l == "webdings") name = "Webdings";
    else if (l == "system") name = "Arial";
    const std::string l2 = kleinSchrift(name);
    int32_t charset = Charset;
    // Symbol faces use character set 2 whatever was asked for. The test comes before the one for
    // Type3, so a symbol face keeps 2 there as well.
    if (l2 == "symbol" || l2.rfind("wingdings", 0) == 0 || l2 == "ubslogo" || l2 == "webdings") charset = 2;
    else if (Type3) charset = 0;
    // The suffix names a character set, not a face: "Arial CE" becomes "Arial".
    if (name.size() > 2 && name.size() >= 3 && name.compare(name.size() - 3, 3, " CE") == 0)
        name.erase(name.size() - 3);
    // An addition in parentheses is cut off, so "Arial (Western)" becomes "Arial".
    if (const size_t p = name.find('('); p != std::string::npos) name = ohneRand(name.substr(0, p));
    if (kleinSchrift(name) == "ms sans serif" || kleinSchrift(name) == "microsoft sans serif") name = SansSerifReplacement;
    const int32_t codePage = CodePageOfCharset(charset);
    const int32_t cjkState = CjkStateOfCharset(charset);
    const std::string clean = kleinSchrift(name);

    for (const auto& f : Fonts) {
        const bool embedded = f->Descriptor && f->Descriptor->Embed;
        if (f->CJKState != cjkState) continue;
        if (embedded && cjkState != 0) continue;
        // Under SingleByteOnly a font must be embedded, single-byte and not Type 3 to be reused.
        // The other way round, a font made for that purpose is passed over for ordinary text while
        // a CID mode is on.
        if (SingleByteOnly ? f->IsCid() || f->Type3 || !embedded : f->FieldSingleByte && EffectiveCidMode() != 0)
            continue;
        // Another character set is accepted if the font has no descriptor or is a CID font, which
        // is not bound to a code page.
        if (!(f->Charset == charset || !f->Descriptor || (cjkState == 0 && f->IsCid()))) continue;
        // For Type 3 fonts the logical width is part of the identity; for others it is ignored.
        if (Type3 && f->LogWidth != LogWidth) continue;
        if (f->Type3 != Type3 || f->Style != Style) continue;
        // The name may match the face in use, the name it was asked for by, or the name it had to
        // replace. "TimesNewRoman", for example, is stored as "Times New Roman" and found again
        // through RequestedName.
        if (kleinSchrift(f->FaceName) != clean && kleinSchrift(f->RequestedName) != clean &&
            kleinSchrift(f->ReplacedName) != clean)
            continue;
        Current = f.get();
        CurrentIsCid = f->IsCid();
        return f->Number;
    }
    if (clean == "timesnewroman" || clean == "times new roman") name = "Times New Roman";
    if (clean == "couriernew") name = "Courier New";
    // The handler hears of a changed name and may change it once more before the face is loaded.
    if (name != requested && OnFontEvent) OnFontEvent(1, charset, name);
    static const char* const cjkFaces[] = {"taipei", "mingliu", "pmingliu", "simsun", "batang", "gulim", "msmincho", "simhei"};
    // In Windows a leading "@" marks the vertical form of an East Asian face. Such faces are
    // treated as CJK and so are neither embedded nor given CIDs.
    bool cjk = (!name.empty() && name[0] == '@') || cjkState != 0;
    for (const char* c : cjkFaces)
        if (kleinSchrift(name) == c) cjk = true;

    auto font = std::make_unique<TKPPDFFont>(Owner, this);
    font->LogWidth = LogWidth;
    font->Charset = charset;
    font->Style = Style;
    font->CodePage = codePage;
    font->Type3 = Type3;
    // Remembers that the document's own mode would have made another kind of font; the search
    // above uses this to keep the two apart.
    font->FieldSingleByte = SingleByteOnly && (alterModus == kpEmbedType3 || alterModus == kpEmbedCIDFonts ||
                                               alterCidModus != kpCIDOff);
    font->FaceName = name;
    if (kleinSchrift(requested) != kleinSchrift(name)) font->RequestedName = requested;
    const std::string suffix = (Style & 3) == 3 ? "-BoldItalic" : (Style & 2) ? "-Italic" : (Style & 1) ? "-Bold" : "";
    // One of the standard fonts is chosen by parts of the name: "Courier New" in bold italic
    // becomes "Courier-BoldOblique", and an unknown face falls back to the Helvetica family.
    if (FontMode == kpUseBase14Type1Fonts) {
        const std::string e = kleinSchrift(EscapeFontName(name));
        std::string base;
        auto courierLike = [&](const std::string& b) {
            return b + ((Style & 3) == 3 ? "-BoldOblique" : (Style & 2) ? "-Oblique" : (Style & 1) ? "-Bold" : "");
        };
        if (e.find("courier") != std::string::npos) base = courierLike("Courier");
        else if (e.find("times") != std::string::npos)
            base = (Style & 3) == 3 ? "Times-BoldItalic" : (Style & 2) ? "Times-Italic" : (Style & 1) ? "Times-Bold" : "Times-Roman";
        else if (e == "symbol") base = "Symbol";
        else if (e == "zapfdingbats" || e == "wingdings") base = "ZapfDingbats";
        else base = courierLike("Helvetica");
        font->Dictionary = "Type/Font/Subtype/Type1/BaseFont/" + base + "\n/Encoding/WinAnsiEncoding";
        font->Standard = true;
        // widths for measuring come from the face all the same
        try {
            std::string face = name;
            loadTrueTypeFace(*font, face, charset, cjk);
            // Only the widths were wanted. Without a descriptor the font is written from
            // Dictionary and TextWidth reads Widths. If loading fails, the exception is swallowed,
            // since the font can be written without its face.
            font->Descriptor.reset();
        } catch (const std::exception&) {
        }
    } else {
        // The loader works on a copy, so name remains the one stored as FaceName below.
        std::string face = name;
        try {
            loadTrueTypeFace(*font, face, charset, cjk);
            if (OnFontEvent) {
                std::string n = face;
                OnFontEvent(2, charset, n);
            }
        } catch (const std::exception&) {
            // The handler may offer a replacement; if it leaves the name as it is, Arial is tried.
            // The second attempt uses character set 0 and no CJK treatment.
            const std::string old = face;
            std::string ersatz = face;
            if (OnFontEvent) OnFontEvent(3, charset, ersatz);
            face = ersatz != old ? ersatz : "Arial";
            try {
                font->Descriptor.reset();
                loadTrueTypeFace(*font, face, 0, false);
                message(5, "Die Schrift \"" + old + "\" wurde durch \"" + face + "\" ersetzt.");
                // The search above compares this name too, so the missing face leads to the
                // replacement font again.
                font->ReplacedName = old;
            } catch (const std::exception&) {
                // When the replacement fails as well, the exception goes on to the caller. The
                // font is still held by the local pointer and vanishes with it.
                message(5, "Für die Schrift \"" + old + "\" wurde kein Ersatz gefunden.");
                throw;
            }
        }
        if (cjkState != 0 && font->Descriptor) {
            // predefined CJK font, not embedded
            static const struct {
                const char* base;
                const char* ordering;
                int supplement, winCharset;
                const char* cmap;
            } kCjk[4] = {{"HeiseiMin-W3", "Japan1", 2, 128, "90msp-RKSJ-H"},
                         {"HYSMyeongJo-Medium", "Korea1", 1, 129, "KSCms-UHC-H"},
                         {"AdobeSongStd-Light-Acro", "GB1", 2, 134, "GBK-EUC-H"},
                         {"AdobeMingStd-Light-Acro", "CNS1", 0, 136, "ETenms-B5-H"}};
            // The states run from 1 to 4, so state 1, character set 128, takes the first row with
            // Japan1.
            const auto& c = kCjk[cjkState - 1];
            TKPFontDescriptor& d = *font->Descriptor;
            // The state in the descriptor also keeps WriteObject from adding a subset tag and
            // AsString from naming a font file.
            d.CJKState = cjkState;
            d.Embed = false;
            d.FontName = std::string(c.base) + suffix;
            // The object comes first and its text after it, since EncryptText is given the object
            // that will hold the strings.
            d.CIDSystemInfo = std::make_unique<TKPPDFName>(Owner, "");
            // the collection's names as the bytes of their letters (a viewer finds its
            // character maps by them), in hexadecimal
            auto hexBytes = [&](std::string_view t) {
                const std::string b = EncryptText(d.CIDSystemInfo.get(), t);
                return HexString(reinterpret_cast<const uint8_t*>(b.data()), b.size());
            };
            d.CIDSystemInfo->Text = "Registry " + hexBytes("Adobe") + " /Ordering " + hexBytes(c.ordering) +
                                    " /Supplement " + std::to_string(c.supplement);
            d.Descendant = std::make_unique<TKPPDFName>(Owner, "");
            d.Descendant->Text = "Type/Font\n/Subtype/CIDFontType2\n/BaseFont/" + d.FontName + "\n/WinCharSet " +
                                 std::to_string(c.winCharset) + "\n/CIDSystemInfo " + d.CIDSystemInfo->GetReference() +
                                 "\n/FontDescriptor " + d.GetReference() + " ";
            font->CJKState = cjkState;
            // WriteObject uses this text as it stands for a CJK font; the named CMap is one that
            // readers bring along.
            font->Dictionary = "Type/Font\n/Subtype/Type0\n/BaseFont/" + d.FontName + "\n/Encoding /" + c.cmap +
                               "\n/DescendantFonts[" + d.Descendant->GetReference() + "]\n";
        }
        font->FaceName = name;
        if (Type3 && font->Descriptor) {
            // measured by its face, drawn by glyph procedures: no font program
            font->Descriptor->Embed = false;
            font->Glyphs3 = std::make_unique<TKPDF_Type3>();
        }
    }
    // The plain pointer is taken before the move. The font itself stays at its address when the
    // list grows, because the list holds owning pointers.
    TKPPDFFont* raw = font.get();
    Fonts.push_back(std::move(font));
    // The number is the position counted from 1, and ResourceEntry builds the names of further
    // parts from it.
    raw->Number = int32_t(Fonts.size());
    if (FirstFontName.empty()) FirstFontName = raw->FaceName;
    Current = raw;
    CurrentIsCid = raw->IsCid();
    // The handler is called last, when number, name and descriptor are settled.
    if (OnFontAdded) OnFontAdded(raw);
    return raw->Number;
}

// Writes what is still open once all text has been drawn. Fonts come before programs, because
// writing a font may still change names and embedding.
void TKPFontList::WriteAll() {
    for (const auto& e : Encodings)
        if (!e->Written) e->WriteObject();
    // Fonts that were selected but never used in page content are left out.
    for (const auto& f : Fonts)
        if (!f->Written && f->InContent) f->WriteObject();
    // Programs follow all fonts, since several fonts may share one. A program without a reserved
    // object number is skipped.
    for (const auto& p : Programs)
        if (p->Embedded && !p->Written && p->NumberReserved) p->WriteStream();
    // Writing the fonts may have created encodings through EncodingFor, which the first loop could
    // not know.
    for (const auto& e : Encodings)
        if (!e->Written) e->WriteObject();
}

}  // namespace kv::pdf
