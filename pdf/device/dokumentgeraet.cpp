// Document device: document and page life cycle, content streams, images.
#include "pdf/device/dokumentgeraet.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ios>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>

#include <openssl/rand.h>
#include <unistd.h>

namespace kv::pdf {

namespace {

// process-wide: two devices never create the same file at once
std::mutex& fileLock() {
    // A function-local static is built on first use and its initialisation is thread-safe, so
    // devices on several threads can ask for the lock without any set-up.
    static std::mutex m;
    return m;
}

// rounded a * b / c (c > 0)
int32_t mulDivRound(int32_t a, int32_t b, int32_t c) {
    // The product is formed in 64 bits, so it cannot overflow, and half the divisor is added away
    // from zero before the division truncates. With a = 2480, b = 72, c = 300 this gives (178560 +
    // 150) / 300 = 595; exact halves move away from zero on both sides, so 0.5 becomes 1 and -0.5
    // becomes -1.
    int64_t p = int64_t(a) * b;
    int64_t half = c / 2;
    return int32_t(p >= 0 ? (p + half) / c : (p - half) / c);
}

void fillWhite(platform::Image& image) {
    // Three bytes a pixel are filled row by row through scanLine, so nothing is assumed about how
    // the rows follow each other in memory.
    for (int32_t y = 0; y < image.height(); ++y) std::fill_n(image.scanLine(y), size_t(image.width()) * 3, uint8_t(255));
}

}  // namespace

// ---------------------------------------------------------------------------
// Resource and metadata objects

std::string TKPPDFResource::AsString() {
    std::string body = Table.Body() + ExtraEntries;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    // The line ends that close the last entry are gone here; those between entries stay.
    return body;
}

void TKPPDFResource::WriteObject() {
    // A resource object already written is skipped, so a second call does not put it into the file
    // twice.
    if (Written) return;
    TKPCustomPDFType::WriteObject();
}

void TKPPDFMetadata::WriteDictionaryKeys() { Owner->Write(XMPPacket::DictionaryText); }

// ---------------------------------------------------------------------------
// Device

TKPPDFDevice::TKPPDFDevice() : TKPGenericPSDevice(), TKPPDFOutput(), Images(this, nullptr) {
    // Images has no resource table at this point. BeginDocument rebuilds the list on the table of
    // the new Resource and carries settings such as JPEGQuality across.
    Info.Producer = KPProducerText;
    Images.JPEGQuality = 25;
}

namespace {
void removeFile(const std::string& name) {
    // The error_code overload does not throw for a file that cannot be removed, which matters
    // because the destructor comes through here too.
    std::error_code ec;
    if (!name.empty()) std::filesystem::remove(name, ec);
}
}  // namespace

// A file output of an unfinished document is dropped with its temporary file.
void TKPPDFDevice::DiscardFileOutput() {
    // Both base classes have an OutputStream. This reference names the one of the file, so setting
    // it to null reaches the base's own member.
    std::iostream*& out = TKPPDFOutput::OutputStream;
    // Only a stream this device opened on a temporary file is deleted. A memory stream or a stream
    // of the caller stays in place.
    if (!TempFileName.empty() && out && !OutputInMemory && !OutputIsCallers) {
        delete out;
        out = nullptr;
    }
    // The stream is closed before its file is removed. Clearing the name afterwards makes a second
    // call, for instance from the destructor, do nothing.
    removeFile(TempFileName);
    TempFileName.clear();
}

std::string TKPPDFDevice::ReportWriteFailure(int ErrorNumber) {
    const std::string grund =
        ErrorNumber == ENOSPC || ErrorNumber == EDQUOT
            ? "Der Datenträger ist voll: Die Datei \"" + OutputFileName + "\" konnte nicht gespeichert werden."
            : "Die Datei \"" + OutputFileName + "\" kann nicht geschrieben werden.";
    // The message goes out once a document, until BeginDocument resets the flag, but the text is
    // returned on each call because EndDocument throws its exception with it.
    if (!WriteFailureReported) ReportMessage(kpMsgCannotCreateFile, grund);
    WriteFailureReported = true;
    return grund;
}

void TKPPDFDevice::OutputWriteFailed(int ErrorNumber) {
    if (OutputInMemory || TempFileName.empty()) return;
    ReportWriteFailure(ErrorNumber);
}

void TKPPDFDevice::FileWriteFailed(int ErrorNumber) {
    if (OutputInMemory || TempFileName.empty()) return;
    // Discarding clears TempFileName, so a further failure returns at the test above.
    // OutputFileName is left alone and still serves the message.
    DiscardFileOutput();
    ReportWriteFailure(ErrorNumber);
}

TKPPDFDevice::~TKPPDFDevice() {
    DiscardFileOutput();
    // Pages in PendingPages belong to the device; those handed over by AddPage have left this list
    // and must not be deleted here.
    for (TKPPDFPage* p : PendingPages) delete p;
    PendingPages.clear();
    CurrentPage = nullptr;
    Images.Resources = nullptr;
}

std::unique_ptr<TKPPDFCatalog> TKPPDFDevice::CreateCatalog() { return std::make_unique<TKPPDFCatalog>(this); }

void TKPPDFDevice::InvalidateDrawingState() { Stack.Invalidate(); }

void TKPPDFDevice::ResetDrawingState() {
    Reset();
    Stack.Invalidate();
}

void TKPPDFDevice::CheckPageStarted() {
    // The document is tested before the page, so a closed device is reported as such and not as a
    // missing page.
    if (!DocumentOpen) throw EKPPDFError("Device is not open!");
    if (!PageOpen) throw EKPPDFError("Page has not been started!");
}

void TKPPDFDevice::CloseOutput() {
    TKPPDFOutput::CloseOutput();
    OutputInMemory = false;
}

bool TKPPDFDevice::BeginDocument(int32_t Width, int32_t Height, int32_t /*Reserved*/, int32_t Resolution) {
    // 1. reset
    std::time_t now = std::time(nullptr);
    localtime_r(&now, &DocumentTime);
    PageCounter = 0;
    OutputFileName.clear();
    // This has to come before the pages are deleted, since the open output writes into a content
    // stream that was added to one of them.
    if (OutputOpen) EndOutput();  // left open by a document that failed
    for (TKPPDFPage* p : PendingPages) delete p;
    PendingPages.clear();
    CurrentPage = LastPage = nullptr;
    CurrentContent = nullptr;
    FreeDocumentObjects();

    // 2. output
    DiscardFileOutput();
    std::iostream*& out = TKPPDFOutput::OutputStream;
    // DiscardFileOutput has already dealt with an unfinished file, so what is left is typically
    // the memory stream of the last document. A stream supplied by the caller is kept and receives
    // the new document.
    if (out && !OutputIsCallers) {
        delete out;
        out = nullptr;
    }
    if (!out) {
        // Without a file name, or in a read mode, the document goes into memory.
        if (FileName.empty() || ReadMode != 0) {
            out = new TKPMemoryStream(std::ios::in | std::ios::out | std::ios::binary);
            OutputInMemory = true;
            OutputIsCallers = false;
        } else {
            // The document is written beside the target and renamed over it
            // when it is complete, so an unfinished one never replaces a file
            // (nor an input file of the same name that is still to be read).
            std::lock_guard<std::mutex> lock(fileLock());
            // The temporary file lies in the target's directory, so the later rename stays within
            // one file system, and the process number keeps two processes with the same target
            // apart: "a.pdf" in process 4711 gives "a.pdf.tmp4711".
            const std::string temp = FileName + ".tmp" + std::to_string(::getpid());
            // With in and out alone the file would have to exist already; trunc is what creates
            // it, or empties a leftover of the same name.
            auto* f = new std::fstream(temp, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
            // The test comes before the stream is stored in out, so a failed creation leaves the
            // device without an output stream. QuietCreate decides between a false result and an
            // exception.
            if (!f->is_open()) {
                delete f;
                ReportMessage(kpMsgCannotCreateFile, "Die Datei \"" + FileName + "\" kann nicht angelegt werden.");
                if (QuietCreate) return false;
                throw EKPPDFError("Cannot create file " + FileName);
            }
            // a failing write ends the document with an exception instead of a broken file
            f->exceptions(std::ios::badbit);
            // Only badbit raises an exception. A plain failbit goes unnoticed until EndDocument
            // asks fail() after its flush.
            out = f;
            OutputInMemory = false;
            OutputIsCallers = false;
            // The target name is copied, so a change of FileName while the document is open does
            // not redirect the final rename.
            OutputFileName = FileName;
            TempFileName = temp;
        }
    }

    WriteFailureReported = false;

    // 3. open; the text options of escapes start afresh
    ForcedCharset = 0;
    ExactTextEscape = false;
    TransparencyAlpha = -1;
    StateSaves = OpenMarkedContent = NestingCounter = 0;
    AttachmentDescription.clear();
    RoleEntries.clear();
    BufferOwner.OverrideColorOn = false;
    DocumentOpen = true;
    PageOpen = false;
    ResetDrawingState();
    OmittedRanges.clear();

    // 4. identifier: 16 letters from the cryptographic generator, which
    // seeds itself once a process (a random device a document costs more
    // than writing a small one)
    {
        DocumentID.clear();
        uint8_t puffer[32];
        // Bytes from 234 (26 * 9) up are skipped, so each letter stands for exactly nine byte
        // values; without the limit the letters A to V would come up more often. A byte of 27
        // gives 27 % 26 = 1, the letter B, while 240 is passed over. The loop draws another 32
        // bytes if too few were usable and stops when RAND_bytes reports failure.
        while (DocumentID.size() < 16 && RAND_bytes(puffer, sizeof puffer) == 1)
            for (uint8_t b : puffer)
                if (b < 26 * 9 && DocumentID.size() < 16) DocumentID += static_cast<char>('A' + b % 26);
        // Reached with a short identifier only when RAND_bytes failed. Letters already drawn are
        // kept and the rest is filled up.
        if (DocumentID.size() < 16) {
            std::random_device rd;
            std::mt19937 gen(rd() ^ static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
            std::uniform_int_distribution<int> letter('A', 'Z');
            while (DocumentID.size() < 16) DocumentID += static_cast<char>(letter(gen));
        }
    }

    // 5. resolution and default page size
    if (Resolution <= 0) Resolution = 72;
    // These are the values for pages opened with resolution 0. OpenPage overwrites them with each
    // page's own resolution.
    XResolution = YResolution = Resolution;
    // The default size is rounded to whole points: 2480 by 3508 pixels at 300 give 595 by 842.
    // OpenPage does not round, so the same numbers given there make 595.2 by 841.92.
    DefaultPageWidth = static_cast<float>(mulDivRound(Width, 72, Resolution));
    DefaultPageHeight = static_cast<float>(mulDivRound(Height, 72, Resolution));
    PageWidth = DefaultPageWidth;
    PageHeight = DefaultPageHeight;
    NoPageYet = true;

    // 6. navigation and pages
    NamedPositions.clear();
    CurrentPage = LastPage = nullptr;
    OpenForm = nullptr;

    // 7. cross-reference
    ResetCrossReference();
    FileKey.clear();

    // 8. objects
    Catalog = CreateCatalog();
    // The options are taken over as they stand now, while Info is passed as a pointer, so the
    // catalog sees later changes to the information block.
    Catalog->Options = PDFOptions;
    Catalog->PageMode = PageMode;
    Catalog->ZoomMode = ZoomMode;
    Catalog->PDFAMode = PDFAMode;
    Catalog->Info = &Info;
    NullObject1 = std::make_unique<TKPPDFNull>(this);
    NullObject2 = std::make_unique<TKPPDFNull>(this);
    Resource = std::make_unique<TKPPDFResource>(this);
    Resource->Fonts = std::make_unique<TKPFontList>(this);
    Resource->Fonts->Source = FontSource;
    Resource->Fonts->OnMessage = [this](int code, const std::string& text) { ReportMessage(code, text); };
    // A font enters the resource table at the moment the font list adds it, so page content can
    // refer to it by its resource entry.
    Resource->Fonts->OnFontAdded = [this](TKPPDFFont* font) { Resource->Table.AddFont(font->ResourceEntry()); };
    // The remembered font belonged to the font list of the previous Resource and must not be
    // matched against the new one.
    lastFont_ = nullptr;
    lastFontKey_ = FontKey{};
    Catalog->Resources = Resource.get();
    {
        // a fresh image list on the new resource object; the settings stay
        TKPImages saved(this, nullptr);
        // The settings must survive the destruction of Images below. A new setting has to be added
        // both to this group and to the one that restores it, or it falls back to its default with
        // each document.
        saved.JPEG = Images.JPEG;
        saved.JPEGQuality = Images.JPEGQuality;
        saved.AllowTransparentBit = Images.AllowTransparentBit;
        saved.WhiteBrushIsTransparent = Images.WhiteBrushIsTransparent;
        saved.DontSearchForImageDuplicates = Images.DontSearchForImageDuplicates;
        saved.Loader = Images.Loader;
        // The object is rebuilt in its own storage because the constructor takes the resource
        // table; the address of the member stays the same.
        std::destroy_at(&Images);
        std::construct_at(&Images, this, &Resource->Table);
        Images.JPEG = saved.JPEG;
        Images.JPEGQuality = saved.JPEGQuality;
        Images.AllowTransparentBit = saved.AllowTransparentBit;
        Images.WhiteBrushIsTransparent = saved.WhiteBrushIsTransparent;
        Images.DontSearchForImageDuplicates = saved.DontSearchForImageDuplicates;
        Images.Loader = saved.Loader;
        Images.PDFA = PDFAMode != kpdfaNone;
        // Pending output is flushed first, and only then is an open path or text object ended
        // according to OutputMode.
        Images.OnCloseOutput = [this] {
            if (!OutputOpen) return;
            FlushPending();
            if (OutputMode == 2) FinishPath();
            if (OutputMode == 1) EndText();
        };
    }

    // 9. input file for incremental use
    InputLength = InputTableOffset = 0;
    InputFirstId.clear();
    if (!InputFileName.empty() && InputfileMode >= 1 && InputfileMode <= 5) ReadInputFile();

    // 10. header
    if (ReadMode == 0) WriteHeader();
    return true;
}

void TKPPDFDevice::PrepareThumbnail() {
    if (ThumbnailPainted) return;
    if (!Thumbnails) {
        ThumbnailBitmap.reset();
        return;
    }
    const double ratio = PageWidth > 0 ? double(PageHeight) / double(PageWidth) : 1.0;
    // The side across the page is fixed at 66 pixels and the other follows from the ratio: 595 by
    // 842 points give lround(1.415 * 66) = 93, hence 66 by 93, or 93 by 66 for a landscape page.
    const int32_t other = static_cast<int32_t>(std::lround(ratio * 66.0));
    // monochrome thumbnails are kept as 24-bit bitmaps of black and white
    if (Landscape) ThumbnailBitmap = std::make_unique<platform::Image>(other, 66);
    else ThumbnailBitmap = std::make_unique<platform::Image>(66, other);
    fillWhite(*ThumbnailBitmap);
}

void TKPPDFDevice::OpenPage(int32_t Width, int32_t Height, int32_t XRes, int32_t YRes, int32_t Rotation) {
    if (ReadMode != 0) throw EKPPDFError("PDF Engine in read-only mode!");
    if (!DocumentOpen || !Catalog) throw EKPPDFError("Device is not open!");
    // an open form is finished first, or the page's content would go into it
    if (OpenForm) EndForm();
    // A page still open is closed with a message rather than refused, so its content is kept and
    // the new page starts clean.
    if (PageOpen) {
        ReportMessage(kpMsgPageAlreadyStarted, {});
        ClosePage();
    }
    ++PageCounter;
    PageOpen = true;
    auto* page = new TKPPDFPage(this, Catalog.get());
    // The device owns the page until ClosePage hands it to the catalog. Until then BeginDocument
    // or the destructor deletes it if the document is given up.
    PendingPages.push_back(page);
    page->Rotation = Rotation;
    CurrentPage = LastPage = page;
    CurrentContent = nullptr;
    NoPageYet = false;

    // Zero takes over the resolution in force, which after the first page is that of the page
    // before; a negative value ends up as 72.
    if (XRes == 0) XRes = XResolution;
    if (YRes == 0) YRes = YResolution;
    if (XRes <= 0) XRes = 72;
    if (YRes <= 0) YRes = 72;
    // If either size is zero the page keeps the current PageWidth and PageHeight, that is, the
    // default size or that of the previous page.
    if (Width != 0 && Height != 0) {
        PageWidth = static_cast<float>(double(Width) * 72.0 / XRes);
        PageHeight = static_cast<float>(double(Height) * 72.0 / YRes);
    }
    page->Width = PageWidth;
    page->Height = PageHeight;
    page->AnnotPageHeight = PageHeight;

    VerticalOrigin = static_cast<int32_t>(std::lround(PageHeight));
    Stack.PageHeight = VerticalOrigin;
    Stack.PageOriginX = 0;
    XResolution = XRes;
    YResolution = YRes;
    DeviceResX = XRes;
    DeviceResY = YRes;
    Stack.SetResolution(XRes, YRes);

    // Landscape and ThumbnailPainted must be set before PrepareThumbnail runs: it reads the first
    // for the shape of the bitmap, and returns early, keeping the old bitmap, when the second is
    // still true.
    Landscape = Rotation == 1 || Rotation == 90 || Rotation == 270;
    ThumbnailPainted = false;
    PrepareThumbnail();
    OpenForm = nullptr;

    ReportMessage(kpMsgStartPage, std::to_string(Width) + ";" + std::to_string(Height));
}

void TKPPDFDevice::ClosePage() {
    if (PageOpen && CurrentPage) {
        TKPPDFPage* page = CurrentPage;
        try {
            // marked content a picture left open ends with its page
            for (; OpenMarkedContent > 0; --OpenMarkedContent) EndTaggedContent();
            StateSaves = 0;
            // The output is ended before the stream is written, so that buffered operators are
            // still part of it. With a form open the output belongs to the form and is left alone.
            if (OutputOpen && !OpenForm) EndOutput();
            if (CurrentContent) CurrentContent->WriteStream();
            CurrentContent = nullptr;
            if (Thumbnails && ThumbnailBitmap && !ThumbnailBitmap->empty()) {
                page->Thumbnail = Images.BitmapStream(ThumbnailBitmap.get(), true);
                // The bitmap is whitened once the page has its thumbnail stream, so no marks carry
                // over.
                fillWhite(*ThumbnailBitmap);
            }
            ThumbnailPainted = false;
            // The page leaves the list before AddPage takes it; listed in both places it would be
            // deleted twice.
            std::erase(PendingPages, page);
            page->Width = PageWidth;
            page->Height = PageHeight;
            Catalog->AddPage(page);
            page->FlushObjects();
        } catch (...) {
            // A page end that failed (a full disk, said once where the write
            // failed) ends the page all the same: the next page start finds
            // none open, and its content is not written into the next page.
            if (OutputOpen && !OpenForm) {
                // EndOutput is not tried here. The content device is detached from the page's
                // stream and its buffer emptied by hand, which leaves the file's own OutputStream
                // untouched.
                TKPGenericPSDevice::OutputStream = nullptr;
                Buffer.Clear();
                OutputOpen = false;
            }
            CurrentContent = nullptr;
            CurrentPage = nullptr;
            PageOpen = false;
            throw;
        }
        LastPage = page;
        CurrentPage = nullptr;
    } else {
        ReportMessage(kpMsgPageNotStarted, {});
    }
    PageOpen = false;
}

bool TKPPDFDevice::EnsureOutput() {
    // While a form is open its own stream is the target, so no content stream of the page is
    // created.
    if (OpenForm) return true;
    if (!PageOpen || !CurrentPage) return false;
    if (!CurrentContent) {
        auto* s = new TKPPDFStream(this, kpStreamContent);
        CurrentPage->AddContentStream(s);
        CurrentContent = s;
    }
    // The output may have been ended in the middle of a page; it is then started again on the same
    // content stream.
    if (!OutputOpen) StartOutput(CurrentContent);
    return true;
}

bool TKPPDFDevice::BeginMetafile(int32_t Width, int32_t Height, int32_t XRes, int32_t YRes) {
    if (!DocumentOpen || PageOpen) return false;
    OpenPage(Width + 1, Height, XRes, YRes, 0);
    return true;
}

void TKPPDFDevice::EndMetafile(bool Started) {
    if (Started) ClosePage();
}

bool TKPPDFDevice::PlaceImage(int32_t N, int32_t X, int32_t Y, int32_t W, int32_t H) {
    CheckPageStarted();
    if (!Images.Image(N)) return false;
    if (!EnsureOutput()) return false;
    // Device pixels become points: at a resolution of 300 a width of 150 pixels is 150 * 0.24 = 36
    // points. An unset resolution counts as 72, which avoids a division by zero.
    const double sx = 72.0 / (XResolution > 0 ? XResolution : 72);
    const double sy = 72.0 / (YResolution > 0 ? YResolution : 72);
    std::string text = Images.DrawImage(N, false, float(X * sx), float(Y * sy), float(W * sx), float(H * sy),
                                        PageHeight);
    if (text.empty()) return false;
    Buffer.Write(text);
    if (ThumbnailBitmap && Thumbnails) ThumbnailPainted = true;
    return true;
}

void TKPPDFDevice::FreeDocumentObjects() {
    // Images points into the table of Resource, which is destroyed further down, so the pointer is
    // dropped first.
    Images.Resources = nullptr;
    NamedPositionList.clear();
    // The entries are plain pointers to nodes owned by the catalog, so the list is emptied before
    // the catalog goes.
    OutlineNodeList.clear();
    PatternStreams.clear();
    lastFont_ = nullptr;
    lastFontKey_ = FontKey{};
    Catalog.reset();
    NullObject1.reset();
    NullObject2.reset();
    Resource.reset();
    InfoObject.reset();
    EncryptObject.reset();
    MetadataObject.reset();
    NamedPositions.clear();
    Attachments.clear();
    AttachmentAppearance.reset();
}

// Closes an open form and page, gives the remaining pages to the catalog, writes the trailer and
// then moves the temporary file over the target. A document without pages returns false; a failed
// write or rename throws after clean-up.
bool TKPPDFDevice::EndDocument() {
    // a form left open is written, since the resources refer to it
    if (OpenForm) {
        try {
            EndForm();
        } catch (...) {
        }
    }
    if (PageOpen) {
        try {
            ClosePage();
        } catch (...) {
            // the document is finished all the same
        }
    }
    if (Catalog) {
        // Pages whose ClosePage failed before the hand-over are still listed here. Adding them now
        // also makes them count in the test for an empty document.
        for (TKPPDFPage* p : PendingPages) Catalog->AddPage(p);
        PendingPages.clear();
    }
    std::iostream*& out = TKPPDFOutput::OutputStream;
    if (ReadMode == 0 && DocumentOpen && Catalog && Catalog->Root->Pages.empty() &&
        Catalog->Root->InputPageCount == 0) {
        ReportMessage(kpMsgText, "Das Dokument hat keine Seite.");
        DiscardFileOutput();
        // A memory stream is closed, since no result will be fetched from it; a stream of the
        // caller stays open.
        if (out && OutputInMemory && !OutputIsCallers) CloseOutput();
        DocumentOpen = PageOpen = false;
        CurrentPage = nullptr;
        FreeDocumentObjects();
        FileKey.clear();
        ReleaseLinks();
        return false;
    }
    try {
        if (ReadMode == 0 && DocumentOpen && Catalog) WriteTrailer();
        // Only the device's own file is flushed, closed and renamed. A memory stream stays in
        // place with the finished document.
        if (out && !OutputInMemory && !OutputIsCallers) {
            // errno is cleared so that an old value is not taken for the cause, and it is copied
            // after the flush, before deleting the stream can change it.
            errno = 0;
            bool geschrieben = false;
            try {
                out->flush();
                geschrieben = !out->fail();
            } catch (const std::ios_base::failure&) {
                // the stream's exception: the reason follows below
            }
            const int fehlernummer = errno;
            delete out;
            out = nullptr;
            if (!geschrieben) {
                // a full disk is no success: the half file goes, the target stays as it was
                std::error_code ec;
                if (!TempFileName.empty()) std::filesystem::remove(TempFileName, ec);
                TempFileName.clear();
                throw EKPPDFError(ReportWriteFailure(fehlernummer));
            }
            if (!TempFileName.empty()) {
                std::error_code ec;
                // The rename replaces an existing target in one step. If it fails, TempFileName is
                // still set, so the handler below removes the temporary file.
                std::filesystem::rename(TempFileName, OutputFileName, ec);
                if (ec) {
                    const std::string grund = "Die Datei \"" + OutputFileName + "\" kann nicht ersetzt werden.";
                    ReportMessage(kpMsgCannotCreateFile, grund);
                    throw EKPPDFError(grund);
                }
                // Clearing the name marks the file as delivered; DiscardFileOutput then has
                // nothing to remove.
                TempFileName.clear();
            }
        }
    } catch (...) {
        // Failures of the trailer, the flush and the rename all end here: the temporary file goes,
        // the device is closed and its objects are freed, and the caller gets the original
        // exception.
        DiscardFileOutput();
        DocumentOpen = PageOpen = false;
        FreeDocumentObjects();
        FileKey.clear();
        throw;
    }
    DocumentOpen = false;
    PageOpen = false;
    CurrentPage = nullptr;
    FreeDocumentObjects();
    FileKey.clear();
    ReleaseLinks();
    return true;
}

// Empty in this class; a derived device can override it to act once EndDocument has freed the
// document objects. It is not called when EndDocument throws.
void TKPPDFDevice::ReleaseLinks() {}

}  // namespace kv::pdf
