// Security handler: MD5 and RC4 against published vectors, /P, /O, /U and the
// dictionary, and whole encrypted files checked with qpdf and poppler.
#include "pdf/objects/sicherheit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "shellwort.h"

using namespace kv::pdf;
using kv::testhilfe::shellwort;

namespace {

// Writes the high nibble first, in lower case, so 0x0a becomes "0a" and n bytes give 2 * n digits.
// The expected strings in the tests are compared with this form directly. With n 0 the pointer is
// not read.
std::string hexOf(const uint8_t* b, size_t n) {
    static const char z[] = "0123456789abcdef";
    std::string s;
    for (size_t k = 0; k < n; ++k) {
        s += z[b[k] >> 4];
        s += z[b[k] & 15];
    }
    return s;
}

// The document ID is fixed, so that with a non-empty password the same arguments give the same /O,
// /U and file key in every run. The level is taken over unchecked, which lets IllegalLevelThrows
// pass values outside the two legal ones.
TKPSecuritySettings einstellungen(TKPDFSecurity level, std::string user, std::string owner) {
    TKPSecuritySettings s;
    s.Encryption = {kpEncryptFile};
    s.SecurityLevel = level;
    s.UserPassword = std::move(user);
    s.OwnerPassword = std::move(owner);
    const char* id = "QWERTZUIOPASDFGH";  // 16 capital letters, as the device draws them
    // Copies exactly 16 characters; the literal's closing zero is not part of the ID.
    std::copy_n(id, 16, s.DocumentID.begin());
    return s;
}

}  // namespace

TEST(Sicherheit, MD5Rfc1321Vectors) {
    // The empty text is hashed from padding alone, and the 80 digits need more than one 64-byte
    // block.
    const struct { const char* text; const char* digest; } faelle[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& f : faelle) {
        const std::string t = f.text;
        const auto d = md5(t.data(), t.size());
        EXPECT_EQ(hexOf(d.data(), 16), f.digest) << t;

        // Fed in pieces across block boundaries, with a reused context.
        MD5Context c;
        MD5Init(c);
        // These three bytes must be gone after the second MD5Init. If the buffer or the length
        // count survived it, the digests below would come out wrong.
        MD5Update(c, "xyz", 3);
        MD5Init(c);
        // Since 7 does not divide 64, a piece straddles the block boundary: for the 80 digits the
        // tenth piece covers bytes 63 to 69. The last piece there has only 3 bytes. For the empty
        // text the loop does not run, and MD5Final follows MD5Init directly.
        for (size_t k = 0; k < t.size(); k += 7) MD5Update(c, t.data() + k, std::min<size_t>(7, t.size() - k));
        uint8_t d2[16];
        MD5Final(c, d2);
        EXPECT_EQ(hexOf(d2, 16), f.digest) << t;
    }
}

TEST(Sicherheit, RC4PublishedVectors) {
    // RFC 6229 (key stream at offset 0 and 16) and the classic short vectors.
    const struct { std::string key; std::string plain; size_t offset; std::string cipher; } faelle[] = {
        {"\x01\x02\x03\x04\x05", std::string(32, '\0'), 0,
         "b2396305f03dc027ccc3524a0a1118a86982944f18fc82d589c403a47a0d0919"},
        {std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10", 16),
         std::string(16, '\0'), 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
        {"Key", "Plaintext", 0, "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", 0, "1021bf0420"},
        {"Secret", "Attack at dawn", 0, "4543cb48deea40ac797757fb1333"},
    };
    for (const auto& f : faelle) {
        RC4State st;
        RC4Init(st, reinterpret_cast<const uint8_t*>(f.key.data()), f.key.size());
        std::vector<uint8_t> out(f.plain.size());
        // Two calls: the state carries on between them.
        const size_t h = out.size() / 2;
        RC4Crypt(st, reinterpret_cast<const uint8_t*>(f.plain.data()), out.data(), h);
        RC4Crypt(st, reinterpret_cast<const uint8_t*>(f.plain.data()) + h, out.data() + h, out.size() - h);
        EXPECT_EQ(hexOf(out.data(), out.size()), f.cipher) << f.plain;

        // Decrypting in place gives the plain text back.
        RC4Init(st, reinterpret_cast<const uint8_t*>(f.key.data()), f.key.size());
        RC4Crypt(st, out.data(), out.data(), out.size());
        EXPECT_EQ(std::string(out.begin(), out.end()), f.plain);
    }
}

TEST(Sicherheit, PadPassword) {
    uint8_t p[32];
    PadPassword("", p);
    EXPECT_EQ(hexOf(p, 32), hexOf(kPasswordPadding.data(), 32));

    // The padding is taken from its own first byte on, not from the index where the password ends:
    // "ab" is followed by padding bytes 0 to 29.
    PadPassword("ab", p);
    EXPECT_EQ(p[0], 'a');
    EXPECT_EQ(p[1], 'b');
    EXPECT_EQ(hexOf(p + 2, 30), hexOf(kPasswordPadding.data(), 30));

    // The explicit length 4 keeps the zero and "yz" in the string. Built from the bare literal it
    // would already end after "x", and PadPassword would have nothing to stop at.
    PadPassword(std::string("x\0yz", 4), p);  // stops at the zero byte
    EXPECT_EQ(p[0], 'x');
    EXPECT_EQ(hexOf(p + 1, 31), hexOf(kPasswordPadding.data(), 31));

    const std::string lang(40, 'q');  // only the first 32 bytes count
    PadPassword(lang, p);
    EXPECT_EQ(std::string(p, p + 32), std::string(32, 'q'));
}

TEST(Sicherheit, PermissionValue) {
    // A preset of -1 means that the value is worked out from the options. The base -3904 is
    // 0xFFFFF0C0, and each permission adds its bits: at 128 bit printing gives 0x804, but only 0x4
    // with kpLowQualityPrintOnly. Assembly, form filling and accessibility add nothing at 40 bit.
    // With everything allowed the bits sum to 0xF3C, and -3904 + 0xF3C is -4.
    const struct { TKPDFSecurity level; TKPDFEncryption opt; int32_t preset; int32_t p; } faelle[] = {
        {kpp40bit, {}, -1, -3904},
        {kpp128bit, {}, -1, -3904},
        {kpp40bit, {kpEnablePrinting}, -1, -3904 + 0x4},
        {kpp128bit, {kpEnablePrinting}, -1, -3904 + 0x804},
        {kpp128bit, {kpEnablePrinting, kpLowQualityPrintOnly}, -1, -3904 + 0x4},
        {kpp40bit, {kpEnableDocAssembly, kpEnableFormFieldFillIn, kpEnableAccessibilityOp}, -1, -3904},
        {kpp128bit, {kpEnableDocAssembly}, -1, -3904 + 0x400},
        {kpp128bit, {kpEnableFormFieldFillIn, kpEnableAccessibilityOp}, -1, -3904 + 0x300},
        {kpp40bit, {kpEnableChanging, kpEnableCopying, kpEnableForms}, -1, -3904 + 0x38},
        {kpp128bit,
         {kpEncryptFile, kpEnablePrinting, kpEnableChanging, kpEnableCopying, kpEnableForms,
          kpEnableDocAssembly, kpEnableFormFieldFillIn, kpEnableAccessibilityOp},
         -1, -4},
        {kpp40bit, {kpEnablePrinting, kpEnableCopying}, -4, -4},  // preset wins
    };
    for (const auto& f : faelle) {
        TKPSecuritySettings s;
        s.SecurityLevel = f.level;
        s.Encryption = f.opt;
        s.PresetPermissions = f.preset;
        EXPECT_EQ(PermissionValue(s), f.p) << "options " << f.opt.bits() << " level " << f.level;
    }
    TKPSecuritySettings s;
    s.PresetPermissions = -4;
    // /P is written as a signed decimal number. Only this part of the text is searched for, as the
    // settings here have no fixed passwords.
    EXPECT_NE(EncryptInfoAsString(s).find("/P -4/EncryptMetadata true"), std::string::npos);
}

TEST(Sicherheit, DictionaryBody) {
    // EncryptInfoAsString does two things: it returns the dictionary text and fills FileKey in the
    // settings passed to it. The key may therefore be read only after the call.
    auto s = einstellungen(kpp40bit, "u", "o");
    const std::string body = EncryptInfoAsString(s);
    // regex_match has to cover the whole body, so extra keys or a changed order fail too. /O and
    // /U are 32 bytes each, written as 64 hex digits.
    const std::regex form(
        "/Filter/Standard\n/R 2 /V 1\n/O<[0-9a-f]{64}>\n/U<[0-9a-f]{64}>\n/P -3904/EncryptMetadata true");
    EXPECT_TRUE(std::regex_match(body, form)) << body;
    // 40-bit key: 5 bytes, the rest of the 33 stays zero.
    EXPECT_EQ(std::count(s.FileKey.begin() + 5, s.FileKey.end(), 0), 28);

    auto s128 = einstellungen(kpp128bit, "u", "o");
    SetSecurityLevel(s128, kpp128bit);
    const std::string body128 = EncryptInfoAsString(s128);
    // At 128 bit only the first 16 bytes of /U are computed; the other 16 are the start of the
    // password padding, which makes the end of /U predictable.
    EXPECT_TRUE(std::regex_match(
        body128, std::regex("/Filter/Standard\n/R 3 /V 2 /Length 128\n/O<[0-9a-f]{64}>\n"
                            "/U<[0-9a-f]{32}" + hexOf(kPasswordPadding.data(), 16) +
                            ">\n/P -3904/EncryptMetadata true")))
        << body128;

    // Fixed inputs give fixed keys (checked once against qpdf, which takes
    // these files with "u" and recognises "o" as the owner password).
    EXPECT_EQ(body,
              "/Filter/Standard\n/R 2 /V 1\n"
              "/O<853fee3f6550fc3bc212797eaed99cc9be53347583a738e25fdfb1242bf93366>\n"
              "/U<0605b6e98edecc12e5110cb7e2a19f7a7cb25789bcc59c501fce92a41a4c7601>\n"
              "/P -3904/EncryptMetadata true");
    EXPECT_EQ(hexOf(s.FileKey.data(), 5), "2525eb175a");
    EXPECT_NE(body128.find("/O<2a2f0a1990192c60114730bdcd39f37828a53c89a340dd473c85299dc5258e1c>\n"
                           "/U<f76f5e9d3f340dce70816fce6515d12528bf4e5e4e758a4164004e56fffa0108>\n"),
              std::string::npos);
    EXPECT_EQ(hexOf(s128.FileKey.data(), 16), "281cc3a215fad38718f6a5529589de91");

    // Same inputs, same output; other ID or password, other output.
    auto s2 = einstellungen(kpp40bit, "u", "o");
    EXPECT_EQ(EncryptInfoAsString(s2), body);
    EXPECT_EQ(s2.FileKey, s.FileKey);
    // One changed byte of the ID, 'Q' to 'Z', must be enough to change the dictionary.
    s2.DocumentID[0] = 'Z';
    EXPECT_NE(EncryptInfoAsString(s2), body);
    auto s3 = einstellungen(kpp40bit, "u", "p");
    EXPECT_NE(EncryptInfoAsString(s3), body);

    // Empty owner password falls back to the user password.
    auto leer = einstellungen(kpp128bit, "u", "");
    auto gleich = einstellungen(kpp128bit, "u", "u");
    EXPECT_EQ(EncryptInfoAsString(leer), EncryptInfoAsString(gleich));

    // Both empty: random owner input, /O differs from run to run.
    auto a = einstellungen(kpp40bit, "", "");
    auto b = einstellungen(kpp40bit, "", "");
    EXPECT_NE(ComputeOwnerKey(a), ComputeOwnerKey(b));
}

TEST(Sicherheit, IllegalLevelThrows) {
    // The cast brings numbers into the enum that are neither kpp40bit nor kpp128bit. An exception
    // of a type not derived from std::runtime_error would pass the catch and fail the test.
    for (int level : {2, 3, 100}) {
        auto s = einstellungen(static_cast<TKPDFSecurity>(level), "u", "o");
        try {
            EncryptInfoAsString(s);
            ADD_FAILURE() << "no exception for level " << level;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Illegal security setting");
        }
        // The key is still all zeros, so the level has to be rejected before anything is written
        // to FileKey.
        EXPECT_EQ(s.FileKey, (std::array<uint8_t, kFileKeyCapacity>{}));
    }
}

TEST(Sicherheit, ObjectKey) {
    // Key of an object: MD5(file key + 3 bytes object number + 00 00).
    const uint8_t fk[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    size_t n = 0;
    // The length is the file key's plus 5, at most 16: 5 bytes give 10, while 16 bytes give 16 and
    // not 21. The function returns the whole MD5 digest, and n tells how much of it is the key.
    auto k = ObjectKey(fk, 5, 0x01020304, &n);
    EXPECT_EQ(n, 10u);
    // The object number goes in low byte first, so 0x01020304 adds 04 03 02 and its top byte 01 is
    // dropped. The two zeros after it are the generation number.
    const uint8_t ein40[] = {1, 2, 3, 4, 5, 0x04, 0x03, 0x02, 0, 0};
    EXPECT_EQ(k, md5(ein40, sizeof ein40));  // only the 3 low bytes of the number
    k = ObjectKey(fk, 16, 7, &n);
    EXPECT_EQ(n, 16u);
    std::vector<uint8_t> ein128(fk, fk + 16);
    ein128.insert(ein128.end(), {7, 0, 0, 0, 0});
    EXPECT_EQ(k, md5(ein128.data(), ein128.size()));

    // Encrypting twice restores; other objects give other bytes; count 0 is a no-op.
    std::string t = "Hallo Welt";
    std::string a = t, b = t;
    EncryptObjectBytes(fk, 5, 3, reinterpret_cast<uint8_t*>(a.data()), a.size());
    EncryptObjectBytes(fk, 5, 4, reinterpret_cast<uint8_t*>(b.data()), b.size());
    EXPECT_NE(a, t);
    EXPECT_NE(a, b);
    // RC4 is its own inverse, so the same call with the same object number decrypts.
    EncryptObjectBytes(fk, 5, 3, reinterpret_cast<uint8_t*>(a.data()), a.size());
    EXPECT_EQ(a, t);
    // With count 0 the pointer must not be touched, as it may be null.
    EncryptObjectBytes(fk, 5, 3, nullptr, 0);
}

// ------------------------------------------------------------- whole files

namespace {

// A one-page file with a blue square, an encrypted title and the
// encryption dictionary as object 1 (written first, as the device does).
std::string verschluesseltePdf(TKPSecuritySettings& s) {
    // Builds the file in memory so that the offsets for the cross-reference table are simply
    // string lengths. The settings are changed on the way, because writing object 1 fills in the
    // file key.
    std::string pdf = "%PDF-1.4\r\n";
    std::vector<size_t> offs(8, 0);
    auto obj = [&](int n, const std::string& body) {
        // The offset is noted before the object is appended and so points at the first digit of
        // its number, where a reader looks for it. Entry 0 of offs stays unused.
        offs[n] = pdf.size();
        pdf += std::to_string(n) + " 0 obj\r\n" + body + "\r\nendobj\r\n";
    };
    // Has to come before the two EncryptObjectBytes calls, which need the file key made here. The
    // dictionary itself stays unencrypted, since a reader needs it to get at the key.
    obj(1, "<<" + EncryptInfoAsString(s) + ">>");
    obj(2, "<< /Type /Catalog /Pages 3 0 R >>");
    obj(3, "<< /Type /Pages /Kids [4 0 R] /Count 1 >>");
    obj(4, "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 100 100] /Contents 5 0 R >>");
    std::string inhalt = "0 0 1 rg 10 10 80 80 re f";
    // The number 5 must match the object the stream is written under, because it goes into the
    // key. RC4 keeps the length, so /Length is the same as for the plain text.
    EncryptObjectBytes(s, 5, reinterpret_cast<uint8_t*>(inhalt.data()), inhalt.size());
    obj(5, "<< /Length " + std::to_string(inhalt.size()) + " >>\r\nstream\r\n" + inhalt + "\r\nendstream");
    std::string titel = "Geheimplan";
    EncryptObjectBytes(s, 6, reinterpret_cast<uint8_t*>(titel.data()), titel.size());
    // Written as a hex string, so encrypted bytes that happen to be a parenthesis or a backslash
    // need no escaping.
    obj(6, "<< /Title <" + hexOf(reinterpret_cast<const uint8_t*>(titel.data()), titel.size()) + "> >>");
    const size_t xref = pdf.size();
    pdf += "xref\r\n0 7\r\n0000000000 65535 f\r\n";
    for (int n = 1; n <= 6; ++n) {
        char z[32];
        // Each entry must be exactly 20 bytes, since readers find entries by multiplying: 10
        // digits, a space, 5 digits, a space, the letter n and the two line end characters.
        std::snprintf(z, sizeof z, "%010zu 00000 n\r\n", offs[n]);
        pdf += z;
    }
    // The ID is part of what the file key is derived from. A reader given another one here would
    // reject the right password.
    const std::string id = hexOf(s.DocumentID.data(), 16);
    pdf += "trailer\r\n<< /Size 7 /Root 2 0 R /Info 6 0 R /Encrypt 1 0 R /ID [<" + id + "><" + id +
           ">] >>\r\nstartxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n";
    return pdf;
}

// Only zero or not zero means something in the result: it is the raw status of std::system, not
// the program's exit code.
int laufLeise(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()); }

// A file that cannot be opened gives an empty string, so the searches in the tests then fail
// instead of crashing.
std::string lesen(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace

TEST(Sicherheit, EncryptedFileOpensOnlyWithPassword) {
    if (laufLeise("qpdf --version") != 0 || laufLeise("pdftoppm -v") != 0) GTEST_SKIP() << "qpdf/poppler missing";
    const std::string dir = testing::TempDir();
    for (TKPDFSecurity level : {kpp40bit, kpp128bit}) {
        SCOPED_TRACE(level == kpp40bit ? "40 bit" : "128 bit");
        auto s = einstellungen(level, "benutzer", "eigner");
        s.Encryption.include(kpEnablePrinting);
        const std::string datei = dir + "/sicherheit_" + std::to_string(level) + ".pdf";
        {
            // The inner block closes the stream, so the whole file is on disk before qpdf opens
            // it.
            std::ofstream f(datei, std::ios::binary);
            f << verschluesseltePdf(s);
        }
        EXPECT_EQ(laufLeise("qpdf --check --password=benutzer " + shellwort(datei)), 0);
        EXPECT_EQ(laufLeise("qpdf --check --password=eigner " + shellwort(datei)), 0);
        EXPECT_NE(laufLeise("qpdf --check " + shellwort(datei)), 0);
        EXPECT_NE(laufLeise("qpdf --check --password=falsch " + shellwort(datei)), 0);

        // The owner password is recognised as such, and the user password
        // comes back out of /O.
        const std::string info = dir + "/sicherheit_info.txt";
        // Run without laufLeise, which would throw away the output that is searched here.
        std::system(("qpdf --show-encryption --password=eigner " + shellwort(datei) + " >" + shellwort(info) +
                     " 2>&1")
                        .c_str());
        EXPECT_NE(lesen(info).find("Supplied password is owner password"), std::string::npos) << lesen(info);
        EXPECT_NE(lesen(info).find("User password = benutzer"), std::string::npos) << lesen(info);

        // Decrypted, the content stream and the title are back in plain text.
        const std::string klar = dir + "/sicherheit_klar.pdf";
        ASSERT_EQ(laufLeise("qpdf --password=benutzer --decrypt --qdf " + shellwort(datei) + " " + shellwort(klar)), 0);
        const std::string k = lesen(klar);
        EXPECT_NE(k.find("0 0 1 rg 10 10 80 80 re f"), std::string::npos);
        EXPECT_NE(k.find("Geheimplan"), std::string::npos);

        // Poppler renders it with the user password (blue square in the middle), not without.
        const std::string bild = dir + "/sicherheit_bild";
        EXPECT_NE(laufLeise("pdftoppm -r 72 " + shellwort(datei) + " " + shellwort(bild)), 0);
        // At 72 dpi a point is one pixel, so the page of 100 by 100 points gives 100 by 100
        // pixels. With -singlefile the name gets no page number and is exactly bild plus ".ppm".
        ASSERT_EQ(laufLeise("pdftoppm -r 72 -singlefile -upw benutzer " + shellwort(datei) + " " + shellwort(bild)), 0);
        const std::string ppm = lesen(bild + ".ppm");
        ASSERT_GT(ppm.size(), 100u * 100u * 3u);
        // The pixels are found from the end, 30000 bytes back, so the length of the PPM header
        // does not matter.
        const size_t daten = ppm.size() - 100 * 100 * 3;
        auto pixel = [&](int x, int y) { return ppm.substr(daten + (size_t(y) * 100 + x) * 3, 3); };
        // The square runs from 10 to 90 in both directions: (50, 50) lies inside and (3, 3) in the
        // white margin. The explicit length 3 is needed because the expected colour begins with
        // zero bytes.
        EXPECT_EQ(pixel(50, 50), std::string("\x00\x00\xff", 3));
        EXPECT_EQ(pixel(3, 3), std::string("\xff\xff\xff", 3));
        for (const std::string& f : {datei, info, klar, bild + ".ppm"}) std::remove(f.c_str());
    }
}
