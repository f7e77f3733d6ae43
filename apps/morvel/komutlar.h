// The commands of the morvel program. Each has a source file of its own, a line here and a row in main.cpp.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace CLI {
class App;
}

namespace morvel::program {

inline constexpr int BASARILI = 0;
/// The input cannot be analysed, or an output cannot be written.
inline constexpr int BASARISIZ = 1;
inline constexpr int YANLIS_KULLANIM = 2;
/// Everything was written, but the cutting files must not go to the laser as they are.
inline constexpr int KESIM_HATALI = 3;

/// What the program found before any command ran.
struct Ortam {
  std::filesystem::path veri_dizini;  ///< The data directory that the run uses.
  bool veri_dizini_yeni = false;      ///< It was not there, and this run made it: a misspelt PELMORA_VERI, perhaps.
};

/// Runs a command once its arguments are parsed, and gives the exit status. What it throws is shown to the user.
using Calistirici = std::function<int(const Ortam&)>;

/// Each of these declares its command's arguments, described in `dil`, and returns what runs it.
Calistirici analiz_komutu(CLI::App& komut, std::string_view dil);
Calistirici derlem_komutu(CLI::App& komut, std::string_view dil);

}  // namespace morvel::program
