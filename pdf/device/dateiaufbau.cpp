// File assembly of the document device: header lines, information and
// metadata, the closing objects, cross-reference table and trailer, and the
// input file that a document is appended to.
#include "pdf/device/dokumentgeraet.h"
#include "pdf/objects/eingabedatei.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <ios>
#include <iostream>
#include <regex>
#include <string>

namespace kv::pdf {

namespace {

const char* const kProductName = "Kartevo PDF";

std::string suffixText(uint8_t pdfaMode) {
    if (pdfaMode == kpdfaLevelA || pdfaMode == 4) return " #PDF/A-1a";
    if (pdfaMode == kpdfaLevelB) return " #PDF/A-1b";
    return {};
}

std::string identifierHex(const std::string& id) {
    static const char* const hex = "0123456789abcdef";
    std::string h = "<";
    for (unsigned char c : id) {
        h += hex[c >> 4];
        h += hex[c & 15];
    }
    return h + ">";
}

std::array<uint8_t, 16> identifierBytes(const std::string& id) {
    std::array<uint8_t, 16> b{};
    for (size_t i = 0; i < b.size() && i < id.size(); ++i) b[i] = static_cast<uint8_t>(id[i]);
    return b;
}

}  // namespace

void TKPPDFDevice::WriteHeader() {
    const bool encrypt = (Encryption & (1u << kpEncryptFile)) != 0;
    // 1. version line, only at the very start of the file
    if (OutputPosition() == 0) {
        const char* version = "%PDF-1.2";
        if (PDFAMode != kpdfaNone || CidFontMode != 0 || ForceVersion14 || (encrypt && Security > kpp40bit))
            version = "%PDF-1.4";
        else if (HasMode(kpAllowTransparentBit))
            version = "%PDF-1.3";
        WriteLn(version);
    }
    // 2.-5. comment lines
    Write("%");
    WriteBytes("\xE2\xE3\xCF\xD3", 4);
    WriteLn();
    WriteLn("%");
    const std::string suffix = suffixText(PDFAMode);
    WriteLn(std::string("%") + kProductName + " (475), " + " 32bit " + suffix);
    WriteLn(std::string("%") + kProductName + " Engine 4 [" + std::to_string(Modes) + "]" + suffix);
    WriteLn("%");
    WriteLn("%");

    // 6. encryption
    EncryptObject.reset();
    FileKey.clear();
    if (encrypt && PDFAMode == kpdfaNone) {
        SecuritySettings = TKPSecuritySettings{};
        for (int bit = 0; bit < 9; ++bit)
            if (Encryption & (1u << bit)) SecuritySettings.Encryption.include(static_cast<TKPDFEncryptionOption>(bit));
        SetSecurityLevel(SecuritySettings, static_cast<TKPDFSecurity>(Security));
        SecuritySettings.OwnerPassword = OwnerPassword;
        SecuritySettings.UserPassword = UserPassword;
        SecuritySettings.DocumentID = identifierBytes(DocumentID);
        std::string body = EncryptInfoAsString(SecuritySettings);
        EncryptObject = std::make_unique<TKPPDFEncrypt>(this, body);
        EncryptObject->Unencrypted = true;
        EncryptObject->WriteObject();
        const size_t length = FileKeyLength(SecuritySettings.SecurityLevel);
        FileKey.assign(reinterpret_cast<const char*>(SecuritySettings.FileKey.data()), length);
    }

    // 7.
    BeforeInfo();

    // 8. information and metadata
    InfoObject.reset();
    MetadataObject.reset();
    if (!Info.NoInfo) {
        InfoObject = std::make_unique<TKPPDFInfo>(this, &Info, DocumentTime);
        InfoObject->ObjectNumber();
        InfoObject->AsString();  // computes the effective texts the metadata uses
        FillMetadata();
        InfoObject->WriteObject();
    }
}

void TKPPDFDevice::FillMetadata() {
    if (!Catalog) return;
    XMPPacket packet;
    Catalog->FillMetadata(packet, DocumentTime, identifierBytes(DocumentID), ExtraMetadata, ExtraSchema);
    if (!packet.HasProperties()) return;
    MetadataObject = std::make_unique<TKPPDFMetadata>(this);
    MetadataObject->HasProperties = true;
    MetadataObject->Data = packet.Finish(PDFAMode != kpdfaNone);
    MetadataObject->ImageCoded = true;  // never compressed
    const uint8_t encode = EncodeStreamMethod;
    EncodeStreamMethod = kpEncodeNone;  // and never encoded
    try {
        MetadataObject->WriteStream();
    } catch (...) {
        EncodeStreamMethod = encode;
        throw;
    }
    EncodeStreamMethod = encode;
    Catalog->Metadata = MetadataObject.get();
}

void TKPPDFDevice::WriteTrailer() {
    // 1. links and annotations
    for (auto& link : Catalog->AnnotationList)
        if (link && !link->Written) link->WriteObject();
    // 2.-4.
    BeforeResources();
    if (Resource && Resource->Fonts) {
        Resource->Fonts->WriteAll();
        for (const auto& f : Resource->Fonts->Fonts) {
            // a font only measured (its text drawn as outlines, or none drawn) is no resource
            if (!f->Written) Resource->Table.DropFont(f->Number);
            // glyph-procedure fonts name their further parts beside the first
            else if (f->Type3) Resource->Table.SetFontValue(f->Number, f->ResourceEntry());
        }
    }
    if (Resource) Resource->WriteObject();
    // PDF/A asks for an output intent: without one of the caller's it is sRGB, with its profile
    if (PDFAMode != kpdfaNone && Catalog->OutputIntentsReference.empty()) {
        PdfaProfile = std::make_unique<TKPPDFStream>(this);
        PdfaProfile->ExtraKeys = ColorSpaceDictionary(3);
        PdfaProfile->AddContent(SrgbProfile());
        PdfaProfile->WriteStream();
        PdfaIntents = std::make_unique<TKPPDFString>(this, std::string(), true);
        PdfaIntents->Bare = true;  // an array, not a dictionary
        PdfaIntents->Text = OutputIntentsText("", "", PdfaProfile->GetReference());
        PdfaIntents->WriteObject();
        Catalog->OutputIntentsReference = PdfaIntents->GetReference();
    }
    // 5. page tree and catalog
    Catalog->Root->WriteObject();
    Catalog->WriteObject();

    // 6. cross-reference table
    const int64_t x = OutputPosition();
    auto& list = XRef[0];
    WriteLn("xref");
    if (InputLength > 0) {
        // an update of the input: the objects written behind it, in runs of numbers
        WriteLn("0 1");
        WriteLn("0000000000 65535 f");
        auto neu = [&](size_t i) {
            const std::string& e = list[i];
            return e.size() >= 18 && e[17] == 'n' && std::strtoll(e.substr(0, 10).c_str(), nullptr, 10) >= InputLength;
        };
        for (size_t i = 1; i < list.size();) {
            if (!neu(i)) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < list.size() && neu(j)) ++j;
            WriteLn(std::to_string(i) + " " + std::to_string(j - i));
            for (size_t k = i; k < j; ++k) WriteLn(list[k]);
            i = j;
        }
    } else {
        WriteLn("0 " + std::to_string(list.size()));
        for (std::string& e : list) {
            if (e.empty() || e.find("undef") != std::string::npos) e = "0000000000 65535 f";
            WriteLn(e);
        }
    }

    // 7. trailer
    Write("trailer\n<<\n");
    WriteLn("/Size " + std::to_string(list.size()));
    WriteLn("/Root " + Catalog->GetReference());
    // an update keeps the first identifier of the file it updates and changes the
    // second (an encrypted document keeps its own: its key is made from it)
    const std::string h = identifierHex(DocumentID);
    const std::string erste = InputLength > 0 && !InputFirstId.empty() && !EncryptObject ? InputFirstId : h;
    WriteLn("/ID[" + erste + h + "]");
    if (InfoObject) WriteLn("/Info " + InfoObject->GetReference());
    if (EncryptObject) {
        if (PDFAMode != kpdfaNone) throw EKPPDFError("Encryption not allowed in PDF/A file");
        WriteLn("/Encrypt " + EncryptObject->GetReference());
    }
    if (InputLength > 0) WriteLn("/Prev " + std::to_string(InputTableOffset));
    WriteLn(">>");
    WriteLn("startxref");
    WriteLn(std::to_string(x));
    WriteLn("%%EOF");

    // 8. one update section per signature: the signature object, the
    // section's cross-reference table and trailer, then its byte range and value
    int64_t vorige = x;
    for (auto& sig : Catalog->Signatures) {
        StartUpdateSection();
        sig->WriteObject();
        const int64_t xs = OutputPosition();
        auto& eintraege = XRef[size_t(CurrentSection)];
        WriteLn("xref");
        WriteLn("0 1");
        WriteLn("0000000000 65535 f");
        for (size_t i = 1; i < eintraege.size();) {
            if (eintraege[i].empty() || eintraege[i].find("undef") != std::string::npos) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < eintraege.size() && !eintraege[j].empty() && eintraege[j].find("undef") == std::string::npos) ++j;
            WriteLn(std::to_string(i) + " " + std::to_string(j - i));
            for (size_t k = i; k < j; ++k) WriteLn(eintraege[k]);
            i = j;
        }
        Write("trailer\n<<\n");
        WriteLn("/Size " + std::to_string(eintraege.size()));
        WriteLn("/Root " + Catalog->GetReference());
        WriteLn("/ID[" + erste + h + "]");
        if (InfoObject) WriteLn("/Info " + InfoObject->GetReference());
        if (EncryptObject) WriteLn("/Encrypt " + EncryptObject->GetReference());
        WriteLn("/Prev " + std::to_string(vorige));
        WriteLn(">>");
        WriteLn("startxref");
        WriteLn(std::to_string(xs));
        WriteLn("%%EOF");
        sig->CompleteSignature();
        vorige = xs;
    }

    // 9.
    ReleaseLinks();
}

void TKPPDFDevice::ReadInputFile() {
    TKPInputFile input;
    try {
        if (!input.Open(InputFileName)) {
            InputfileMode = 0;
            return;
        }
    } catch (const std::exception&) {
        ReportMessage(kpMsgInputFile, InputFileName);
        InputfileMode = 0;
        return;
    }
    InputPageCount = input.PageCount();
    InputPagesObject = input.Pages;
    OmittedRanges.clear();
    for (const TKPInputRange& r : input.Ranges) OmittedRanges.emplace_back(r.Start, r.End);
    if (OnStartPage) OnStartPage(InputFileName, InputPageCount);
    if (EngineCallback) EngineCallback(2, InputPageCount, InputFileName);
    if (ReadMode != 0) return;

    // The input's bytes first, all of them: the new objects follow as an
    // incremental update with numbers after the input's, and the new
    // cross-reference section points back to the input's. So a signature of
    // the input stays valid, and its catalogue's entries are kept.
    input.Ranges.erase(std::remove_if(input.Ranges.begin(), input.Ranges.end(),
                                      [](const TKPInputRange& r) { return r.Object == 0; }),
                       input.Ranges.end());
    TKPInputCopy copy;
    try {
        copy = input.CopyTo(*TKPPDFOutput::OutputStream);
    } catch (const std::ios_base::failure&) {
        OutputWriteFailed(errno);
        throw;
    }
    if (const std::string& b = input.Bytes(); !b.empty() && b.back() != '\n' && b.back() != '\r') {
        WriteLn();
        ++copy.Written;
    }
    InputLength = copy.Written;
    InputTableOffset = input.HighestTable;
    InputFirstId = input.FirstId;
    if (Catalog && input.Root != 0) {
        Catalog->InputCatalog = input.ObjectDictionary(input.Root);
        const std::string_view namen = TKPInputFile::DictionaryValue(Catalog->InputCatalog, "/Names");
        const uint32_t n = TKPInputFile::ReferenceNumber(namen);
        Catalog->InputNames = n != 0 ? input.ObjectDictionary(n) : std::string(namen);
        if (PDFAMode == kpdfaLevel3B) {
            // PDF/A-3 associates every embedded file with the document: the
            // input's are looked up so that the update can name them
            const std::string_view dateien = TKPInputFile::DictionaryValue(Catalog->InputNames, "/EmbeddedFiles");
            if (!dateien.empty())
                for (const uint32_t s : input.NameTreeReferences(dateien, Catalog->InputFileSpecsInPlace))
                    Catalog->InputFileSpecs.emplace_back(s, input.ObjectDictionary(s));
            for (const uint32_t s : input.ArrayReferences(TKPInputFile::DictionaryValue(Catalog->InputCatalog, "/AF")))
                Catalog->InputAssociatedFiles.emplace_back(s, input.ObjectDictionary(s));
        }
    }
    auto& list = XRef[0];
    list.assign(std::max<size_t>(copy.Offsets.size(), 1), "0000000000 65535 f");
    for (size_t n = 1; n < copy.Offsets.size(); ++n) {
        if (copy.Offsets[n] <= 0) continue;
        std::string e = "0000000000" + std::to_string(copy.Offsets[n]) + " 00000 n";
        list[n] = e.substr(e.size() - 18);
    }
    // the page tree keeps the input's number so that the input's pages stay its kids
    if (Catalog && InputPagesObject != 0) {
        Catalog->Root->FObjectNumber = InputPagesObject;
        Catalog->Root->NumberReserved = true;
        // the input root's own kids (pages or nodes of the input's tree), else its pages
        std::string kids(TKPInputFile::DictionaryValue(input.ObjectDictionary(InputPagesObject), "/Kids"));
        std::vector<std::string>& list = Catalog->Root->InputKids;
        if (!kids.empty() && kids[0] == '[') {
            static const std::regex reference("(\\d+)\\s+(\\d+)\\s+R");
            for (auto it = std::sregex_iterator(kids.begin(), kids.end(), reference); it != std::sregex_iterator(); ++it)
                list.push_back((*it)[1].str() + " " + (*it)[2].str() + " R");
        }
        if (list.empty())
            for (uint32_t p : input.PageObjects) list.push_back(std::to_string(p) + " 0 R");
        Catalog->Root->InputPageCount = InputPageCount;
    }
}

}  // namespace kv::pdf
