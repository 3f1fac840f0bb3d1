#pragma once
// A PDF file of one page, 144 × 72 points, that a content stream draws, with
// a correct cross-reference table: the smallest page the PDF import takes.
#include <iterator>
#include <string>
#include <vector>

namespace kv::test {

inline std::string pdfeineseite(const std::string& inhalt) {
  const std::string objekte[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 144 72] /Contents 4 0 R >>",
      "<< /Length " + std::to_string(inhalt.size()) + " >>\nstream\n" + inhalt + "\nendstream",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> lagen;
  for (size_t i = 0; i < std::size(objekte); ++i) {
    lagen.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objekte[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 5\n0000000000 65535 f \n";
  for (size_t l : lagen) {
    const std::string z = std::to_string(l);
    pdf += std::string(10 - z.size(), '0') + z + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace kv::test
