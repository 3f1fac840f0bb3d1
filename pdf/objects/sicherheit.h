#pragma once
// Standard security handler of PDF files (revisions 2 and 3, RC4 with 40 or
// 128 bit keys): MD5, RC4, owner and user keys, file key, per-object keys and
// the body of the encryption dictionary.
//
// Works on plain bytes; the document device holds a TKPSecuritySettings and
// the object model calls EncryptObjectBytes for every string and stream.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace kv::pdf {

// ---------------------------------------------------------------- KPMD5
// MD5 message digest (RFC 1321), computed by libcrypto.
struct MD5Context {
    struct Frei { void operator()(void* p) const; };
    std::unique_ptr<void, Frei> ctx;  // EVP_MD_CTX
};

void MD5Init(MD5Context& context);
void MD5Update(MD5Context& context, const void* bytes, size_t count);
void MD5Final(MD5Context& context, uint8_t digest[16]);

// One-shot digest.
std::array<uint8_t, 16> md5(const void* bytes, size_t count);

// ---------------------------------------------------------------- kprc4
// RC4 stream cipher. OpenSSL 3 keeps RC4 only in its legacy provider, which
// is not loaded by default, so the cipher is our own (short and fixed).
struct RC4State {
    std::array<uint8_t, 256> s{};
    uint8_t i = 0;
    uint8_t j = 0;
};

// Key schedule; the key repeats over the 256 bytes. keyLength 0 is taken as
// a single zero byte (no division by zero).
void RC4Init(RC4State& state, const uint8_t* key, size_t keyLength);
// XORs count bytes with the key stream; input and output may be the same.
void RC4Crypt(RC4State& state, const uint8_t* input, uint8_t* output, size_t count);

// ---------------------------------------------------------------- settings
enum TKPDFEncryptionOption : uint8_t {
    kpEncryptFile,
    kpEnablePrinting,
    kpEnableChanging,
    kpEnableCopying,
    kpEnableForms,
    kpLowQualityPrintOnly,
    kpEnableDocAssembly,
    kpEnableFormFieldFillIn,
    kpEnableAccessibilityOp,
};

// Set of TKPDFEncryptionOption (9 elements, bit n = option n).
class TKPDFEncryption {
public:
    constexpr TKPDFEncryption() = default;
    constexpr TKPDFEncryption(std::initializer_list<TKPDFEncryptionOption> l) {
        for (auto o : l) include(o);
    }
    constexpr bool contains(TKPDFEncryptionOption o) const { return (bits_ >> o) & 1u; }
    constexpr void include(TKPDFEncryptionOption o) { bits_ = uint16_t(bits_ | (1u << o)); }
    constexpr void exclude(TKPDFEncryptionOption o) { bits_ = uint16_t(bits_ & ~(1u << o)); }
    constexpr uint16_t bits() const { return bits_; }
    constexpr bool operator==(const TKPDFEncryption&) const = default;

private:
    uint16_t bits_ = 0;
};

enum TKPDFSecurity : int32_t { kpp40bit = 0, kpp128bit = 1, kppAES256 = 2 };

constexpr size_t kFileKeyCapacity = 33;

// What the document device keeps for the security handler.
struct TKPSecuritySettings {
    TKPDFEncryption Encryption;
    TKPDFSecurity SecurityLevel = kpp40bit;
    std::string OwnerPassword;  // byte strings
    std::string UserPassword;
    int32_t PresetPermissions = -1;  // -1: computed from Encryption
    std::array<uint8_t, 16> DocumentID{};
    // Filled by EncryptInfoAsString; first FileKeyLength() bytes used.
    std::array<uint8_t, kFileKeyCapacity> FileKey{};
};

void SetSecurityLevel(TKPSecuritySettings& device, TKPDFSecurity level);

// 5 (40 bit) or 16 (128 bit); throws "Illegal security setting" otherwise.
size_t FileKeyLength(TKPDFSecurity level);

// The /P value.
int32_t PermissionValue(const TKPSecuritySettings& device);

// The 32-byte padding constant of the standard security handler.
extern const std::array<uint8_t, 32> kPasswordPadding;

// First bytes of the password (up to 32, stopping at a zero byte),
// completed from the start of the padding string.
void PadPassword(std::string_view password, uint8_t output[32]);

// /O. Both passwords empty: random owner input, so the result differs per run.
std::array<uint8_t, 32> ComputeOwnerKey(const TKPSecuritySettings& device);
// File key from the padded user password, /O, /P and the document ID; stores
// it in device.FileKey (zero-filled) and returns its length.
size_t ComputeFileKey(TKPSecuritySettings& device, const std::array<uint8_t, 32>& ownerKey);
// /U; computes the file key as a side effect.
std::array<uint8_t, 32> ComputeUserKey(TKPSecuritySettings& device,
                                       const std::array<uint8_t, 32>& ownerKey);

// Body of the encryption dictionary (between "<<" and ">>"); sets the file
// key. Throws std::runtime_error("Illegal security setting") for levels > 1.
std::string EncryptInfoAsString(TKPSecuritySettings& device);

// Key of one object: MD5 of file key, 3 low bytes of the object number and
// generation 0; length min(fileKeyLength + 5, 16).
std::array<uint8_t, 16> ObjectKey(const uint8_t* fileKey, size_t fileKeyLength,
                                  uint32_t objectNumber, size_t* keyLength);

// RC4 in place with the object's key; nothing for count 0.
void EncryptObjectBytes(const uint8_t* fileKey, size_t fileKeyLength, uint32_t objectNumber,
                        uint8_t* buffer, size_t count);
// Same, with the settings' file key.
void EncryptObjectBytes(const TKPSecuritySettings& device, uint32_t objectNumber,
                        uint8_t* buffer, size_t count);

}  // namespace kv::pdf
