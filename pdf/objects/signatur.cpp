// Signature dictionaries and signing with OpenSSL.
#include "pdf/objects/signatur.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>

#include <istream>
#include <vector>

namespace kv::pdf {

// Owns the three OpenSSL handles. The constructor stores each one here as soon as it is loaded, so
// a throw halfway through loading still frees what was already read.
struct TKPSigner::Impl {
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;
    STACK_OF(X509)* chain = nullptr;
    ~Impl() {
        if (cert) X509_free(cert);
        if (key) EVP_PKEY_free(key);
        if (chain) sk_X509_pop_free(chain, X509_free);
    }
};

namespace {

// An empty path gives null just like a file that cannot be opened, so callers need one check only.
BIO* sigDatei(const std::string& pfad) { return pfad.empty() ? nullptr : BIO_new_file(pfad.c_str(), "rb"); }

}  // namespace

TKPSigner::TKPSigner(const TKPPDFCertificate& c) : impl_(std::make_unique<Impl>()) {
    ERR_clear_error();
    BIO* b = sigDatei(c.CertificateFile);
    if (!b) throw EKPPDFError("Das Zertifikat \"" + c.CertificateFile + "\" kann nicht geöffnet werden.");
    if (c.KeyFile.empty()) {
        PKCS12* p12 = d2i_PKCS12_bio(b, nullptr);
        BIO_free(b);
        // A parse can succeed although the file holds no key or no certificate, hence the separate
        // null checks below.
        const bool ok = p12 && PKCS12_parse(p12, c.Password.c_str(), &impl_->key, &impl_->cert, &impl_->chain) == 1;
        if (p12) PKCS12_free(p12);
        if (!ok || !impl_->key || !impl_->cert)
            throw EKPPDFError("Das Zertifikat \"" + c.CertificateFile +
                              "\" kann nicht geladen werden (keine PKCS#12-Datei oder falsches Kennwort).");
    } else {
        // Reads one certificate and leaves the chain null, so in the PEM case the signature
        // carries the signer's certificate alone.
        impl_->cert = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
        BIO_free(b);
        if (!impl_->cert)
            throw EKPPDFError("Das Zertifikat \"" + c.CertificateFile + "\" kann nicht geladen werden.");
        BIO* k = sigDatei(c.KeyFile);
        if (!k) throw EKPPDFError("Der Schlüssel \"" + c.KeyFile + "\" kann nicht geöffnet werden.");
        // Without a callback, OpenSSL takes the last argument as the password itself.
        impl_->key = PEM_read_bio_PrivateKey(k, nullptr, nullptr, const_cast<char*>(c.Password.c_str()));
        BIO_free(k);
        if (!impl_->key)
            throw EKPPDFError("Der Schlüssel \"" + c.KeyFile +
                              "\" kann nicht geladen werden (kein privater Schlüssel oder falsches Kennwort).");
    }
    if (X509_check_private_key(impl_->cert, impl_->key) != 1)
        throw EKPPDFError("Zertifikat und Schlüssel gehören nicht zusammen.");
    ERR_clear_error();
}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
TKPSigner::~TKPSigner() = default;

std::string TKPSigner::Sign(std::istream& s, int64_t Start1, int64_t Count1, int64_t Start2, int64_t Count2) {
    // PARTIAL leaves the structure open so that the data can be fed in blocks; BINARY keeps line
    // ends from being converted before hashing.
    PKCS7* p7 = PKCS7_sign(impl_->cert, impl_->key, impl_->chain, nullptr,
                           PKCS7_DETACHED | PKCS7_BINARY | PKCS7_PARTIAL);
    if (!p7) throw EKPPDFError("Die Signatur kann nicht erzeugt werden.");
    PKCS7_set_detached(p7, 1);
    // As the signature is detached, bytes written to this chain are only hashed, not kept.
    BIO* bio = PKCS7_dataInit(p7, nullptr);
    if (!bio) {
        PKCS7_free(p7);
        throw EKPPDFError("Die Signatur kann nicht erzeugt werden.");
    }
    std::vector<char> block(8192);
    // Hashes one range and returns false if the stream ends early. A count of 20,000 is read as
    // 8,192, 8,192 and 3,616 bytes.
    auto lies = [&](int64_t start, int64_t count) {
        s.clear();
        s.seekg(start);
        while (count > 0 && s) {
            const std::streamsize n = std::streamsize(std::min<int64_t>(count, int64_t(block.size())));
            s.read(block.data(), n);
            const std::streamsize got = s.gcount();
            if (got <= 0) break;
            BIO_write(bio, block.data(), int(got));
            count -= got;
            if (got < n) break;
        }
        return count == 0;
    };
    // The order matters: both ranges go into one running digest.
    const bool ganz = lies(Start1, Count1) && lies(Start2, Count2);
    (void)BIO_flush(bio);
    const bool ok = ganz && PKCS7_dataFinal(p7, bio) == 1;
    BIO_free_all(bio);
    std::string der;
    if (ok) {
        unsigned char* p = nullptr;
        const int n = i2d_PKCS7(p7, &p);
        if (n > 0) der.assign(reinterpret_cast<char*>(p), size_t(n));
        OPENSSL_free(p);
    }
    PKCS7_free(p7);
    // Reading may have left eof or fail bits set, which would block the caller's later writes.
    s.clear();
    if (der.empty()) throw EKPPDFError("Die Signatur kann nicht erzeugt werden.");
    return der;
}

// ---------------------------------------------------------------------------

void TKPPDFDocMDP::WriteObject() {
    if (!Owner) throw EKPPDFError("Object has no owner");
    MarkWritten();
    ObjectStart = Owner->OutputPosition();
    std::string b = std::to_string(FObjectNumber) + " 0 obj\r\n<<\r\n";
    b += "/SubFilter /adbe.pkcs7.detached\r\n/Filter /Adobe.PPKLite\r\n/Type /Sig\r\n";
    std::string reason;
    // Code units from 256 up become '?': U+00FC stays one byte, U+20AC is lost.
    for (char16_t c : Reason) reason += c < 256 ? char(c) : '?';
    b += "/Reason (" + EscapeString(reason) + ")\r\n";
    b += "/M (" + EscapeString(FormatDate(Date)) + ")\r\n";
    b += "/Contents ";
    ByteRange[0] = 0;
    // Offset of the '<', and also the length of the first range, since that starts at 0.
    ByteRange[1] = ObjectStart + int64_t(b.size());
    b += "<" + std::string(size_t(ReservedHexDigits), '0') + ">";
    ByteRange[2] = ObjectStart + int64_t(b.size());
    b += "\r\n/ByteRange ";
    ByteRangePosition = ObjectStart + int64_t(b.size());
    // 9 characters plus 29 blanks reserve the 38 that CompleteSignature may overwrite without
    // moving any offset.
    b += "[0 0 0 0]" + std::string(29, ' ') + "\r\n";
    b += ">>\r\nendobj\r\n";
    Owner->Write(b);
}

void TKPPDFDocMDP::CompleteSignature() {
    std::iostream* out = Owner->OutputStream;
    if (!out) return;
    out->flush();
    // Runs to the current end of output, so everything to be signed must be written by now. With
    // '<' at 1000 and the end at 26002, the range is [0 1000 21002 5000].
    ByteRange[3] = Owner->OutputPosition() - ByteRange[2];
    const std::string range = "[" + std::to_string(ByteRange[0]) + " " + std::to_string(ByteRange[1]) + " " +
                              std::to_string(ByteRange[2]) + " " + std::to_string(ByteRange[3]) + "]";
    if (range.size() > 38) throw EKPPDFError("Die Datei ist zu groß für den Signaturbereich.");
    const int64_t ende = Owner->OutputPosition();
    // Must precede signing: these digits lie inside the second signed range.
    out->seekp(ByteRangePosition);
    out->write(range.data(), std::streamsize(range.size()));
    out->flush();
    if (Signer) {
        const std::string der = Signer->Sign(*out, ByteRange[0], ByteRange[1], ByteRange[2], ByteRange[3]);
        // Two digits a byte, so at most 10,000 DER bytes fit.
        if (der.size() * 2 > size_t(ReservedHexDigits)) throw EKPPDFError("Signature key is too large");
        const std::string hex = HexString(reinterpret_cast<const uint8_t*>(der.data()), der.size());
        // Skips the '<'; unused digits after the signature stay '0'.
        out->seekp(ByteRange[1] + 1);
        out->write(hex.data() + 1, std::streamsize(hex.size() - 2));  // without the brackets
        out->flush();
    }
    out->clear();
    // Puts the write position back at the end, so later output does not land in the signature.
    out->seekp(ende);
}

}  // namespace kv::pdf
