/*
 * Builds the text of a beam file in memory: a test changes the fields it cares about on a D15 and
 * calls text(). The values are strings, so malformed numbers can be written too. text() collects
 * the lines in file order, with fuellen padding up to a given line number, and joins them with CR
 * LF.
 */
#pragma once
// ".d15" beam files written line by line from their layout.
#include <string>
#include <vector>

namespace binder_test {

struct D15 {
  std::string typ = "1", L = "10", AL = "20", AR = "20", R = "0", ha = "80", hap = "80", ao = "0", au = "0",
              b = "16", lwa = "0", e = "5", t = "4", KL = "0", KR = "0", abschneiden = "#FALSE#", hKrL = "0",
              hKrR = "0", firstkeil = "#FALSE#", vorgeben = "#FALSE#", ersatz = "1";
  int M = 0, N = 0;
  std::string zeile13;  // when set, replaces line 13 as written
  std::string text() const {
    std::vector<std::string> z;
    auto fuellen = [&](size_t bis) {
      while (z.size() < bis) z.push_back("x" + std::to_string(z.size() + 1));
    };
    fuellen(5);
    z.push_back(L);
    z.push_back(AL);
    fuellen(9);
    z.push_back(AR);
    fuellen(12);
    z.push_back(!zeile13.empty() ? zeile13
                                 : typ + "," + R + "," + ha + "," + hap + "," + ao + "," + au + "," + b + "," + lwa +
                                       ",9,9," + e);
    fuellen(38);
    z.push_back(ersatz + ",0");
    z.push_back("0,0,0," + t + ",0");
    z.push_back(std::to_string(M));
    for (int i = 0; i < 11 * std::max(M, 0); ++i) z.push_back("1,2,3");
    z.push_back(std::to_string(N));
    for (int i = 0; i < std::max(N, 0); ++i) z.push_back("4,5,6");
    for (int i = 0; i < 105; ++i) z.push_back("7,8");
    z.push_back(KL + "," + KR + ",0");
    for (int i = 0; i < 3; ++i) z.push_back("0");
    z.push_back(abschneiden + "," + hKrL + "," + hKrR + "," + firstkeil + ",0,0,0," + vorgeben);
    for (int i = 0; i < 4; ++i) z.push_back("0");
    std::string t;
    for (const auto& l : z) t += l + "\r\n";
    return t;
  }
};

}  // namespace binder_test
