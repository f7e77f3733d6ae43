// The progress of long CAD operations: one state per process, written by the operation and polled by the front end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvel::kovexbase {

/// Idle, reading a STEP file, building the model, meshing, exporting.
enum class Asama { bos, okuma, kurma, ag, aktarim };

/// The stage's name as the front end knows it.
std::string_view asama_adi(Asama asama);

/// The stage of that name. Throws InvalidValue for any other text.
Asama asama_oku(std::string_view ad);

/// A snapshot of the progress.
struct AsamaDurumu {
  Asama asama = Asama::bos;
  std::optional<double> oran;  ///< 0 to 1; absent when the stage cannot tell.
  std::string metin;

  bool operator==(const AsamaDurumu&) const = default;
};

/// Switches reporting on, for every thread, while it lives. Scopes nest; the end of the outermost resets the state.
class IlerlemeKapsami {
 public:
  IlerlemeKapsami();
  ~IlerlemeKapsami();
  IlerlemeKapsami(const IlerlemeKapsami&) = delete;
  IlerlemeKapsami& operator=(const IlerlemeKapsami&) = delete;
};

/// Reports progress. Ignored outside a scope, so that a build made for some other purpose does not disturb what the
/// user sees. The ratio is clamped and rounded to 4 decimals.
void ilerleme_ayarla(Asama asama, std::optional<double> oran = std::nullopt, std::string metin = {});

/// Puts back a snapshot taken with `ilerleme_al`.
void ilerleme_ayarla(const AsamaDurumu& durum);

AsamaDurumu ilerleme_al();

}  // namespace morvel::kovexbase
