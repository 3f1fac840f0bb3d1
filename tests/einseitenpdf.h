#pragma once
// PDF files written by hand with a correct cross-reference table: one of
// given objects, and one of one page, 144 × 72 points, that a content stream
// draws (the smallest page the PDF import takes).
#include <string>
#include <vector>

namespace kv::test {

// A PDF file of the given objects, numbered from 1 (the first is the
// catalogue), with a correct cross-reference table.
inline std::string pdfausobjekten(const std::vector<std::string>& objekte) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> lagen;
  for (size_t i = 0; i < objekte.size(); ++i) {
    lagen.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objekte[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  const std::string anzahl = std::to_string(objekte.size() + 1);
  pdf += "xref\n0 " + anzahl + "\n0000000000 65535 f \n";
  for (size_t l : lagen) {
    const std::string z = std::to_string(l);
    pdf += std::string(10 - z.size(), '0') + z + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + anzahl + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

inline std::string pdfeineseite(const std::string& inhalt) {
  return pdfausobjekten({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 144 72] /Contents 4 0 R >>",
      "<< /Length " + std::to_string(inhalt.size()) + " >>\nstream\n" + inhalt + "\nendstream",
  });
}

}  // namespace kv::test
