// Signatures: the signature dictionary with its reserved /Contents and
// /ByteRange, and the signer that fills them with a detached PKCS#7
// signature over the byte ranges of the finished file.
#pragma once

#include "pdf/objects/objekte.h"

#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <memory>
#include <string>

namespace kv::pdf {

class TKPPDFLink;

// What a signature is made with: the certificate and its private key, as PEM
// files (the key may be protected by a password) or as one PKCS#12 file
// (.p12, .pfx) with its password. Nothing of it is stored in the document.
struct TKPPDFCertificate {
    std::string CertificateFile;
    std::string KeyFile;   // empty for a PKCS#12 file
    std::string Password;  // given by the user, never built in
    uint8_t Kind = 2;
};

// The loaded certificate and key; signs byte ranges of a stream.
class TKPSigner {
public:
    // Throws EKPPDFError with a German message when the certificate or the key
    // cannot be loaded or do not belong together.
    explicit TKPSigner(const TKPPDFCertificate& Certificate);
    ~TKPSigner();
    TKPSigner(const TKPSigner&) = delete;
    TKPSigner& operator=(const TKPSigner&) = delete;
    // DER bytes of a detached PKCS#7 signature over [Start1, Start1 + Count1)
    // and [Start2, Start2 + Count2) of Stream, read in blocks of 8,192 bytes.
    std::string Sign(std::istream& Stream, int64_t Start1, int64_t Count1, int64_t Start2, int64_t Count2);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class TKPPDFDocMDP : public TKPCustomPDFType {
public:
    static constexpr int32_t ReservedHexDigits = 20000;
    explicit TKPPDFDocMDP(TKPPDFOutput* owner) : TKPCustomPDFType(owner) {}
    const char* ClassName() const override { return "TKPPDFDocMDP"; }

    int64_t ObjectStart = 0;
    int64_t ByteRangePosition = 0;
    int64_t ByteRange[4] = {0, 0, 0, 0};
    TKPPDFLink* Widget = nullptr;
    std::unique_ptr<TKPSigner> Signer;  // none: the reserved value stays zeros
    std::tm Date{};
    std::u16string Reason;

    std::string AsString() override { return {}; }
    void WriteObject() override;
    // After the section's trailer: fills in the byte range and the signature.
    // Throws EKPPDFError when the signature does not fit the reserved room.
    void CompleteSignature();
};

}  // namespace kv::pdf
