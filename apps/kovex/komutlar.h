// The commands of the kovex program. Each has a source file of its own, a line here and a row in main.cpp.
#pragma once

#include <functional>

namespace CLI {
class App;
}

namespace morvel::kovex {

inline constexpr int BASARILI = 0;
/// The input cannot be read, an output cannot be written, or a feature failed.
inline constexpr int BASARISIZ = 1;
inline constexpr int YANLIS_KULLANIM = 2;

/// Runs a command once its arguments are parsed, and gives the exit status. What it throws is shown to the user.
using Calistirici = std::function<int()>;

/// Each of these declares its command's arguments, and returns what runs it.
Calistirici kur_komutu(CLI::App& komut);
Calistirici cizim_komutu(CLI::App& komut);
Calistirici kopru_komutu(CLI::App& komut);

}  // namespace morvel::kovex
