/*
 * Builds the values of the PDF encryption dictionary and encrypts object data with keys derived
 * from them. EncryptInfoAsString drives the set-up: the owner key comes first, because the file
 * key hashes it, and the user key is then made with that file key. The settings object carries the
 * result, since ComputeFileKey stores the key in FileKey and the object encryption reads it there.
 * Passwords, permissions, level and DocumentID must therefore be final before the dictionary is
 * built, and the dictionary built before objects are encrypted.
 */
#include "pdf/objects/sicherheit.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace kv::pdf {

// ---------------------------------------------------------------- MD5

void MD5Context::Frei::operator()(void* p) const {
    // The header holds the context as a plain void pointer, so the OpenSSL type is restored here
    // for its own free function.
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(p));
}

static EVP_MD_CTX* evp(MD5Context& c) { return static_cast<EVP_MD_CTX*>(c.ctx.get()); }

void MD5Init(MD5Context& context) {
    // The context is allocated on first use and kept, so a second MD5Init starts a new digest in
    // the same allocation.
    if (!context.ctx) context.ctx.reset(EVP_MD_CTX_new());
    if (!context.ctx || EVP_DigestInit_ex(evp(context), EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 not available");
}

void MD5Update(MD5Context& context, const void* bytes, size_t count) {
    // An empty update leaves the digest as it is and returns before the context check, so bytes
    // may be null when count is 0.
    if (count == 0) return;
    if (!context.ctx || EVP_DigestUpdate(evp(context), bytes, count) != 1)
        throw std::runtime_error("MD5 not available");
}

void MD5Final(MD5Context& context, uint8_t digest[16]) {
    unsigned int n = 0;
    if (!context.ctx || EVP_DigestFinal_ex(evp(context), digest, &n) != 1 || n != 16)
        throw std::runtime_error("MD5 not available");
}

// The digest is built in a local array, so a caller may pass its own previous result as input and
// assign over it, as the 50-round loops below do.
std::array<uint8_t, 16> md5(const void* bytes, size_t count) {
    MD5Context c;
    MD5Init(c);
    MD5Update(c, bytes, count);
    std::array<uint8_t, 16> d{};
    MD5Final(c, d.data());
    return d;
}

// ---------------------------------------------------------------- RC4

void RC4Init(RC4State& state, const uint8_t* key, size_t keyLength) {
    static const uint8_t null = 0;
    if (keyLength == 0) {
        key = &null;
        keyLength = 1;
    }
    for (int k = 0; k < 256; ++k) state.s[k] = uint8_t(k);
    // As a uint8_t, j wraps modulo 256 and stays a valid index into s.
    uint8_t j = 0;
    for (int k = 0; k < 256; ++k) {
        j = uint8_t(j + state.s[k] + key[size_t(k) % keyLength]);
        std::swap(state.s[k], state.s[j]);
    }
    state.i = 0;
    state.j = 0;
}

void RC4Crypt(RC4State& state, const uint8_t* input, uint8_t* output, size_t count) {
    uint8_t i = state.i, j = state.j;
    auto& s = state.s;
    // Each input byte is read before its output byte is written, which makes in-place use work.
    // Storing i and j afterwards lets a following call continue the key stream.
    for (size_t n = 0; n < count; ++n) {
        i = uint8_t(i + 1);
        j = uint8_t(j + s[i]);
        std::swap(s[i], s[j]);
        output[n] = uint8_t(input[n] ^ s[uint8_t(s[i] + s[j])]);
    }
    state.i = i;
    state.j = j;
}

// Every call starts the key stream afresh. As the cipher is an XOR, the same call with the same
// key also restores the data.
static void rc4(const uint8_t* key, size_t keyLength, uint8_t* data, size_t count) {
    RC4State st;
    RC4Init(st, key, keyLength);
    RC4Crypt(st, data, data, count);
}

// ---------------------------------------------------------------- handler

const std::array<uint8_t, 32> kPasswordPadding = {
    0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
    0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
    0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

void SetSecurityLevel(TKPSecuritySettings& device, TKPDFSecurity level) {
    device.SecurityLevel = level;
}

size_t FileKeyLength(TKPDFSecurity level) {
    // kppAES256 ends in the default branch, so key derivation stops with an exception for it.
    switch (level) {
        case kpp40bit: return 5;
        case kpp128bit: return 16;
        default: throw std::runtime_error("Illegal security setting");
    }
}

int32_t PermissionValue(const TKPSecuritySettings& device) {
    if (device.PresetPermissions != -1) return device.PresetPermissions;
    const auto& e = device.Encryption;
    const bool bit128 = device.SecurityLevel == kpp128bit;
    // The options below add bits that are clear in this base and distinct from each other, so
    // adding works like OR. At 40 bits with printing alone, 0xFFFFF0C0 + 0x4 = 0xFFFFF0C4, which
    // is -3900 as the signed result.
    uint32_t p = 0xFFFFF0C0u;
    if (e.contains(kpEnablePrinting))
        p += (bit128 && !e.contains(kpLowQualityPrintOnly)) ? 0x804u : 0x4u;
    if (bit128) {
        if (e.contains(kpEnableFormFieldFillIn)) p += 0x100;
        if (e.contains(kpEnableAccessibilityOp)) p += 0x200;
        if (e.contains(kpEnableDocAssembly)) p += 0x400;
    }
    if (e.contains(kpEnableChanging)) p += 0x8;
    if (e.contains(kpEnableCopying)) p += 0x10;
    if (e.contains(kpEnableForms)) p += 0x20;
    return static_cast<int32_t>(p);
}

void PadPassword(std::string_view password, uint8_t output[32]) {
    size_t n = 0;
    // "ab" gives 0x61 0x62 and then the first 30 padding bytes; an empty password gives the whole
    // padding string.
    while (n < password.size() && n < 32 && password[n] != '\0') {
        output[n] = uint8_t(password[n]);
        ++n;
    }
    for (size_t k = 0; n < 32; ++n, ++k) output[n] = kPasswordPadding[k];
}

// 32 bytes from 0 to 254, freshly seeded.
static void zufallsbytes(uint8_t out[32]) {
    size_t n = 0;
    uint8_t puffer[64];
    // Bytes of 255 are dropped, not reduced, so the other values stay equally likely; another
    // block is drawn if fewer than 32 remain.
    while (n < 32 && RAND_bytes(puffer, sizeof puffer) == 1)
        for (uint8_t b : puffer)
            if (b != 255 && n < 32) out[n++] = b;
    // Reached with n below 32 only when RAND_bytes failed; bytes already collected are kept.
    if (n < 32) {
        std::random_device rd;
        std::uniform_int_distribution<int> v(0, 254);
        while (n < 32) out[n++] = uint8_t(v(rd));
    }
}

// The 19 extra rounds of revision 3: key bytes XORed with 1..19.
static void neunzehnRunden(const uint8_t* key, size_t keyLength, uint8_t* data, size_t count) {
    // Room for the longest key FileKeyLength returns; a larger keyLength would overrun it.
    uint8_t k[16];
    for (uint8_t r = 1; r <= 19; ++r) {
        for (size_t n = 0; n < keyLength; ++n) k[n] = uint8_t(key[n] ^ r);
        rc4(k, keyLength, data, count);
    }
}

std::array<uint8_t, 32> ComputeOwnerKey(const TKPSecuritySettings& device) {
    const size_t len = FileKeyLength(device.SecurityLevel);
    const bool bit128 = device.SecurityLevel == kpp128bit;

    // Without an owner password the user password takes its place.
    uint8_t eingabe[32];
    if (!device.OwnerPassword.empty())
        PadPassword(device.OwnerPassword, eingabe);
    else if (!device.UserPassword.empty())
        PadPassword(device.UserPassword, eingabe);
    else
        zufallsbytes(eingabe);

    auto d = md5(eingabe, 32);
    if (bit128)
        for (int r = 0; r < 50; ++r) d = md5(d.data(), d.size());

    // The data encrypted is the padded user password; the owner input only supplies the key.
    // Whoever knows the owner password can thus recover the user password from /O.
    std::array<uint8_t, 32> o{};
    PadPassword(device.UserPassword, o.data());
    rc4(d.data(), len, o.data(), o.size());
    if (bit128) neunzehnRunden(d.data(), len, o.data(), o.size());
    return o;
}

size_t ComputeFileKey(TKPSecuritySettings& device, const std::array<uint8_t, 32>& ownerKey) {
    const size_t len = FileKeyLength(device.SecurityLevel);
    uint8_t user[32];
    PadPassword(device.UserPassword, user);
    const uint32_t p = static_cast<uint32_t>(PermissionValue(device));
    // Low byte first, whatever the machine's byte order: 0xFFFFF0C4 enters the hash as C4 F0 FF
    // FF.
    const uint8_t pb[4] = {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)};

    MD5Context c;
    MD5Init(c);
    MD5Update(c, user, 32);
    MD5Update(c, ownerKey.data(), 32);
    MD5Update(c, pb, 4);
    MD5Update(c, device.DocumentID.data(), device.DocumentID.size());
    std::array<uint8_t, 16> d{};
    MD5Final(c, d.data());
    if (device.SecurityLevel == kpp128bit)
        for (int r = 0; r < 50; ++r) d = md5(d.data(), d.size());

    // Clears what a longer earlier key may have left beyond the first len bytes.
    device.FileKey.fill(0);
    std::copy_n(d.begin(), len, device.FileKey.begin());
    return len;
}

std::array<uint8_t, 32> ComputeUserKey(TKPSecuritySettings& device,
                                       const std::array<uint8_t, 32>& ownerKey) {
    const size_t len = ComputeFileKey(device, ownerKey);
    const uint8_t* key = device.FileKey.data();
    std::array<uint8_t, 32> u{};
    if (device.SecurityLevel == kpp40bit) {
        u = kPasswordPadding;
        rc4(key, len, u.data(), u.size());
        return u;
    }
    MD5Context c;
    MD5Init(c);
    MD5Update(c, kPasswordPadding.data(), kPasswordPadding.size());
    MD5Update(c, device.DocumentID.data(), device.DocumentID.size());
    // The digest fills only the first half of u; just those 16 bytes are encrypted, and the second
    // half is filled with padding below.
    MD5Final(c, u.data());
    rc4(key, len, u.data(), 16);
    neunzehnRunden(key, len, u.data(), 16);
    std::copy_n(kPasswordPadding.begin(), 16, u.begin() + 16);
    return u;
}

static std::string hex(const uint8_t* b, size_t n) {
    static const char ziffern[] = "0123456789abcdef";
    std::string s = "<";
    for (size_t k = 0; k < n; ++k) {
        s += ziffern[b[k] >> 4];
        s += ziffern[b[k] & 15];
    }
    s += '>';
    return s;
}

std::string EncryptInfoAsString(TKPSecuritySettings& device) {
    if (device.SecurityLevel != kpp40bit && device.SecurityLevel != kpp128bit)
        throw std::runtime_error("Illegal security setting");
    // Computed once and passed on: with both passwords empty a second call would give another
    // value, and the file key would no longer match the /O written.
    const auto o = ComputeOwnerKey(device);
    const auto u = ComputeUserKey(device, o);
    std::string s = "/Filter/Standard\n";
    s += device.SecurityLevel == kpp40bit ? "/R 2 /V 1" : "/R 3 /V 2 /Length 128";
    s += '\n';
    s += "/O" + hex(o.data(), o.size()) + '\n';
    s += "/U" + hex(u.data(), u.size()) + '\n';
    s += "/P " + std::to_string(PermissionValue(device)) + "/EncryptMetadata true";
    return s;
}

std::array<uint8_t, 16> ObjectKey(const uint8_t* fileKey, size_t fileKeyLength,
                                  uint32_t objectNumber, size_t* keyLength) {
    // The limit keeps the key plus five further bytes inside b.
    fileKeyLength = std::min<size_t>(fileKeyLength, 16);
    uint8_t b[16 + 5];
    std::copy_n(fileKey, fileKeyLength, b);
    // Object 300 (0x12C) adds 2C 01 00 and two zero bytes. A 5-byte file key then gives a 10-byte
    // object key, a 16-byte one stays at 16.
    b[fileKeyLength + 0] = uint8_t(objectNumber);
    b[fileKeyLength + 1] = uint8_t(objectNumber >> 8);
    b[fileKeyLength + 2] = uint8_t(objectNumber >> 16);
    b[fileKeyLength + 3] = 0;  // generation 0
    b[fileKeyLength + 4] = 0;
    if (keyLength) *keyLength = std::min<size_t>(fileKeyLength + 5, 16);
    return md5(b, fileKeyLength + 5);
}

void EncryptObjectBytes(const uint8_t* fileKey, size_t fileKeyLength, uint32_t objectNumber,
                        uint8_t* buffer, size_t count) {
    if (count == 0) return;
    size_t n = 0;
    // The key stream restarts with each call, so a string or stream must be passed whole, not in
    // pieces.
    const auto k = ObjectKey(fileKey, fileKeyLength, objectNumber, &n);
    rc4(k.data(), n, buffer, count);
}

void EncryptObjectBytes(const TKPSecuritySettings& device, uint32_t objectNumber,
                        uint8_t* buffer, size_t count) {
    EncryptObjectBytes(device.FileKey.data(), FileKeyLength(device.SecurityLevel), objectNumber,
                       buffer, count);
}

}  // namespace kv::pdf
