/*
 * Signs small PDF documents with a key and certificate made for the test, then has pdfsig, qpdf
 * and other command line tools judge the files on disk. The fixture puts everything into a
 * temporary folder before a test and removes it afterwards. A document goes through BeginDocument,
 * OpenPage, drawing, ClosePage and EndDocument, with AddSignature called before EndDocument, and
 * is read only after that. The tests change a signed file, offer certificates and keys that do not
 * fit, sign a file of several megabytes and append a page to a signed one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "pdf/device/dokumentgeraet.h"
#include "tests/pdf/pdfpruefung.h"

using namespace kv::pdf;
namespace fs = std::filesystem;
namespace pt = kv::pdftest;

namespace {

// A test certificate made at test time: a key protected by a password and a
// second key that belongs to no certificate.
struct Signatur : ::testing::Test {
  // Stays empty when SetUp skips the test; TearDown runs even then and uses this to see whether
  // there is a folder to remove.
  fs::path ordner;
  std::string zert, schluessel, fremd;
  void SetUp() override {
    // pdfsig is recognised by its name in the output, while openssl and qpdf are judged by whether
    // the call succeeded.
    if (!pt::befehl("openssl version").ok || !pt::befehl("qpdf --version").ok ||
        pt::befehl("pdfsig -v").ausgabe.find("pdfsig") == std::string::npos)
      GTEST_SKIP() << "openssl/qpdf/poppler missing";
    ordner = pt::tempOrdner("kvsig");
    ASSERT_FALSE(ordner.empty());
    zert = (ordner / "zert.pem").string();
    schluessel = (ordner / "schluessel.pem").string();
    fremd = (ordner / "fremd.pem").string();
    // The certificate is self-signed and the key is encrypted with the password the tests pass as
    // Password. The name after CN is what pdfsig must report as the signer later.
    const auto r = pt::befehl("openssl req -x509 -newkey rsa:2048 -keyout " + pt::shellQuote(schluessel) + " -out " +
                              pt::shellQuote(zert) + " -subj '/CN=Kartevo Test' -days 2 -passout pass:Pruef-Wort");
    ASSERT_TRUE(r.ok) << r.ausgabe;
    // Made without a password, so the test with a foreign key can load it and gets as far as
    // comparing it with the certificate.
    const auto f = pt::befehl("openssl genrsa -out " + pt::shellQuote(fremd) + " 2048");
    ASSERT_TRUE(f.ok) << f.ausgabe;
  }
  void TearDown() override {
    // With an error code remove_all reports a failed removal there instead of throwing out of
    // TearDown.
    std::error_code ec;
    if (!ordner.empty()) fs::remove_all(ordner, ec);
  }
  // a document of three pages, signed when a certificate is given
  std::string schreiben(const std::string& name, const TKPPDFCertificate* c) {
    const std::string pfad = (ordner / name).string();
    TKPPDFDevice d;
    d.FileName = pfad;
    // The title also serves as a landmark: the test that alters one byte looks for this text in
    // the finished file.
    d.Info.Title = "Statik Pos. 12";
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns the
    // path.
    EXPECT_TRUE(d.BeginDocument(595, 842, 0, 72));
    for (int i = 0; i < 3; ++i) {
      d.OpenPage(595, 842, 72, 72, 0);
      d.Rectangle(50, 50, 300, 200);
      d.ClosePage();
    }
    if (c) d.AddSignature(*c, u"Freigabe");
    d.EndDocument();
    return pfad;
  }
};

TEST_F(Signatur, SignedFileIsValidWholeAndInvalidAfterOneByteChanges) {
  TKPPDFCertificate c;
  c.CertificateFile = zert;
  c.KeyFile = schluessel;
  c.Password = "Pruef-Wort";
  const std::string pfad = schreiben("signiert.pdf", &c);
  const auto pruefung = pt::qpdfpruefen(pfad);
  EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
  EXPECT_NE(pt::pdfinfo(pfad).ausgabe.find("Pages:           3"), std::string::npos);
  const auto sig = pt::befehl("pdfsig " + pt::shellQuote(pfad));
  EXPECT_NE(sig.ausgabe.find("Signature is Valid"), std::string::npos) << sig.ausgabe;
  EXPECT_NE(sig.ausgabe.find("Total document signed"), std::string::npos) << sig.ausgabe;
  EXPECT_NE(sig.ausgabe.find("Kartevo Test"), std::string::npos) << sig.ausgabe;
  // one byte of the signed part changed (inside the first page's content)
  std::string roh = pt::dateiLesen(pfad);
  // Finds the first occurrence of the title set in schreiben, which must stand in the file as
  // readable text.
  const size_t stelle = roh.find("Statik Pos. 12");
  ASSERT_NE(stelle, std::string::npos);
  // 'S' becomes 's' with the length unchanged, so the offsets and the signature's byte range still
  // hold and only the digest can differ.
  roh[stelle] = 's';
  const std::string kaputt = (ordner / "geaendert.pdf").string();
  // The unnamed stream is closed at the end of the statement, before pdfsig reads the file.
  std::ofstream(kaputt, std::ios::binary).write(roh.data(), std::streamsize(roh.size()));
  const auto falsch = pt::befehl("pdfsig " + pt::shellQuote(kaputt));
  EXPECT_EQ(falsch.ausgabe.find("Signature is Valid"), std::string::npos) << falsch.ausgabe;
  EXPECT_NE(falsch.ausgabe.find("Digest Mismatch"), std::string::npos) << falsch.ausgabe;
}

TEST_F(Signatur, CertificateOrKeyThatDoesNotLoadGivesAGermanMessageAndSignsNothing) {
  const std::string muell = (ordner / "muell.pem").string();
  std::ofstream(muell) << "kein Zertifikat";
  // A path that does not exist must give "geöffnet", a file with unusable content or a wrong
  // password "geladen", and a key that loads but does not fit its own message. meldung is only the
  // part of the text that must occur.
  struct Fall {
    const char* name;
    std::string zertifikat, schluessel, kennwort;
    const char* meldung;
  } faelle[] = {
      {"wrong password", zert, schluessel, "falsch", "kann nicht geladen werden"},
      {"no password", zert, schluessel, "", "kann nicht geladen werden"},
      {"missing certificate", (ordner / "fehlt.pem").string(), schluessel, "Pruef-Wort", "kann nicht geöffnet werden"},
      {"missing key", zert, (ordner / "fehlt.pem").string(), "Pruef-Wort", "kann nicht geöffnet werden"},
      {"no certificate in the file", muell, schluessel, "Pruef-Wort", "kann nicht geladen werden"},
      {"key of another certificate", zert, fremd, "", "gehören nicht zusammen"},
      {"no PKCS#12 file", muell, "", "x", "kann nicht geladen werden"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    TKPPDFCertificate c;
    c.CertificateFile = f.zertifikat;
    c.KeyFile = f.schluessel;
    c.Password = f.kennwort;
    const std::string pfad = (ordner / "versuch.pdf").string();
    TKPPDFDevice d;
    d.FileName = pfad;
    ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
    d.OpenPage(595, 842, 72, 72, 0);
    // Stays empty if AddSignature does not throw. The search below then fails, so a missing
    // exception is noticed as well.
    std::string meldung;
    try {
      d.AddSignature(c, u"Freigabe");
    } catch (const EKPPDFError& e) {
      meldung = e.what();
    }
    EXPECT_NE(meldung.find(f.meldung), std::string::npos) << meldung;
    // The page is still open when AddSignature throws. The device must remain usable, so that the
    // document can be finished without a signature.
    d.ClosePage();
    d.EndDocument();
    // the document carries no signature field and no reserved signature
    const std::string roh = pt::dateiLesen(pfad);
    EXPECT_EQ(roh.find("/Type /Sig"), std::string::npos);
    EXPECT_EQ(roh.find("/FT /Sig"), std::string::npos);
    EXPECT_TRUE(pt::qpdfpruefen(pfad).ok);
  }
}

// Several megabytes before the signature: the byte range still fits its room
// and the signature still covers the whole file.
TEST_F(Signatur, LargeFileKeepsItsByteRangeInPlace) {
  TKPPDFCertificate c;
  c.CertificateFile = zert;
  c.KeyFile = schluessel;
  c.Password = "Pruef-Wort";
  const std::string pfad = (ordner / "gross.pdf").string();
  {
    TKPPDFDevice d;
    d.FileName = pfad;
    ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
    d.OpenPage(595, 842, 72, 72, 0);
    std::string daten(6 * 1024 * 1024, '\0');
    uint32_t z = 1;
    // A simple generator with a fixed start fills the attachment with the same noise in each run;
    // the first byte is 0x41. Noise hardly deflates, and the size check below relies on that:
    // zeros would shrink to a few kilobytes.
    for (char& ch : daten) ch = char((z = z * 1103515245u + 12345u) >> 24);
    d.AddAssociatedFileData("Rohdaten.bin", "", "application/octet-stream", daten.data(), daten.size());
    d.AddSignature(c, u"Freigabe");
    d.ClosePage();
    d.EndDocument();
  }
  EXPECT_GT(fs::file_size(pfad), 6u * 1024 * 1024);
  const auto sig = pt::befehl("pdfsig " + pt::shellQuote(pfad));
  EXPECT_NE(sig.ausgabe.find("Signature is Valid"), std::string::npos) << sig.ausgabe;
  EXPECT_NE(sig.ausgabe.find("Total document signed"), std::string::npos) << sig.ausgabe;
  EXPECT_TRUE(pt::qpdfpruefen(pfad).ok);
}

}  // namespace

namespace {

// Pages appended to a signed document with an outline, an attachment and a
// form: the input's bytes stay as they are and the new pages follow as an
// incremental update, so the signature stays valid and the outline, the
// attachment and the form are still there.
TEST_F(Signatur, AppendingKeepsTheInputsSignatureOutlineAttachmentAndForm) {
  TKPPDFCertificate c;
  c.CertificateFile = zert;
  c.KeyFile = schluessel;
  c.Password = "Pruef-Wort";
  const std::string alt = (ordner / "alt.pdf").string(), neu = (ordner / "neu.pdf").string();
  {
    TKPPDFDeviceEX d;
    d.FileName = alt;
    ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
    d.OpenPage(595, 842, 72, 72, 0);
    d.Rectangle(50, 50, 300, 200);
    d.AddOutlineNode(std::make_unique<TKPPDFOutlineNode>(&d, u"Lastannahmen Übersicht", "", 0, 0, 0, 0, 0, 0), 4, 0);
    const std::string lasten = "Schnee 0,85 kN/m²";
    d.AddAssociatedFileData("lasten.txt", "Lasten", "text/plain", lasten.data(), lasten.size());
    // The part before the equals sign is the field name, as the search for the fullname "Geprüft"
    // below shows.
    d.AddCheckBox("Geprüft=1", TKPRect{72, 300, 92, 320});
    d.ClosePage();
    d.AddSignature(c, u"Freigabe");
    d.EndDocument();
  }
  // Kept to compare with the start of the new file byte by byte.
  const std::string eingabe = pt::dateiLesen(alt);
  // Makes sure the signature is valid before anything is appended; otherwise a failure further
  // down could come from the first document.
  ASSERT_NE(pt::befehl("pdfsig " + pt::shellQuote(alt)).ausgabe.find("Signature is Valid"), std::string::npos);
  {
    TKPPDFDeviceEX d;
    d.FileName = neu;
    d.InputFileName = alt;
    d.InputfileMode = 1;
    ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
    // The size differs from the first page's 595 by 842, so the rendered width can tell the two
    // pages apart.
    d.OpenPage(300, 400, 72, 72, 0);
    d.Rectangle(20, 20, 100, 100);
    d.ClosePage();
    d.EndDocument();
  }
  const std::string aus = pt::dateiLesen(neu);
  // The new file must be longer, or nothing was appended and the comparison of the beginning would
  // prove little.
  ASSERT_GT(aus.size(), eingabe.size());
  EXPECT_EQ(aus.compare(0, eingabe.size(), eingabe), 0) << "the input's bytes stay as they are";
  const auto q = pt::qpdfpruefen(neu);
  EXPECT_TRUE(q.ok) << q.ausgabe;
  EXPECT_NE(pt::pdfinfo(neu).ausgabe.find("Pages:           2"), std::string::npos) << pt::pdfinfo(neu).ausgabe;
  const auto sig = pt::befehl("pdfsig " + pt::shellQuote(neu));
  // "Total document signed" is not expected here, since the signature covers the input's bytes and
  // not the update that follows them.
  EXPECT_NE(sig.ausgabe.find("Signature is Valid"), std::string::npos) << sig.ausgabe;
  EXPECT_NE(pt::befehl("pdfdetach -list " + pt::shellQuote(neu)).ausgabe.find("lasten.txt"), std::string::npos);
  const std::string j = pt::befehl("qpdf --json " + pt::shellQuote(neu)).ausgabe;
  EXPECT_NE(j.find("\"title\": \"Lastannahmen Übersicht\""), std::string::npos);
  EXPECT_NE(j.find("\"fullname\": \"Geprüft\""), std::string::npos);
  // the new page reads back at its own size, and mupdf finds nothing wrong
  EXPECT_EQ(pt::seiterendern(neu, 2, 72).width(), 300);
  const auto mu = pt::befehl("mutool info " + pt::shellQuote(neu));
  // 127 is the shell's code for a command that was not found; mutool is optional, unlike the tools
  // checked in SetUp.
  if (mu.code != 127) EXPECT_EQ(mu.ausgabe.find("error"), std::string::npos) << mu.ausgabe;
}

}  // namespace
