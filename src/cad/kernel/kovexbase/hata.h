// The errors of the CAD component, their texts for the user, and guards that contain kernel failures.
// The kernel's Standard_Failure is no std::exception, so every catch-all in CAD code goes through these helpers.
#pragma once

#include <Standard_Failure.hxx>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/error.h"

namespace morvel::kovexbase {

/// A problem with the user's input or with a kernel result. The message is shown unchanged.
class KovexHata : public Error {
 public:
  using Error::Error;
  std::string_view kind() const noexcept override { return "KovexHata"; }
};

/// An assembly relation that cannot hold, such as a minimum above a maximum. The message can be shown to the user.
class MateGecersiz : public InvalidValue {
 public:
  using InvalidValue::InvalidValue;
  std::string_view kind() const noexcept override { return "MateGecersiz"; }
};

/// The class name of the error being handled, the kernel's own included. Call it inside a catch block.
std::string hata_turu();

/// The error being handled as a worker reports it: a KovexHata's message, else "Geometri hatası (<class name>)".
std::string is_hata_metni();

/// The error being handled as a feature's error record has it: like `is_hata_metni`, but a missing or unreadable
/// value gets a message of its own.
std::string ozellik_hata_metni();

/// Runs `islem`. A KovexHata passes; any other failure becomes a KovexHata with `mesaj`.
template <class Islem>
auto korumali(std::string_view mesaj, Islem&& islem) {
  try {
    return islem();
  } catch (const KovexHata&) {
    throw;
  } catch (...) {
    throw KovexHata(std::string(mesaj));
  }
}

/// Runs `islem`, which writes a file, like `korumali`; the system's own words for a failed write (the path, and a
/// permission or a full disk) stay in the message behind `mesaj`.
template <class Islem>
void yazarken_korumali(std::string_view mesaj, Islem&& islem) {
  try {
    islem();
  } catch (const KovexHata&) {
    throw;
  } catch (const SystemError& hata) {
    throw KovexHata("{} ({})", mesaj, hata.what());
  } catch (...) {
    throw KovexHata(std::string(mesaj));
  }
}

/// Says in the log that the kernel failed on `kati` in `tanima`, a recognition that may: `neden` is the failure.
void tanima_yenildi(std::string_view tanima, std::string_view kati, std::string_view neden);

/// The result of `islem`, a recognition that the kernel may fail on for a shape that it was not made for, or an empty
/// result (`{}`) where it did: its own Standard_Failure, or a KovexHata that a guard made of one, said in the log as
/// `tanima` of `kati`. Any other failure, of our own code or of the system (a file that cannot be written), passes.
template <class Islem>
auto tanima_denemesi(std::string_view tanima, std::string_view kati, Islem&& islem) -> std::decay_t<decltype(islem())> {
  try {
    return islem();
  } catch (const Standard_Failure& hata) {
    tanima_yenildi(tanima, kati, hata_turu() + ": " + hata.GetMessageString());
  } catch (const KovexHata& hata) {
    tanima_yenildi(tanima, kati, hata.what());
  }
  return {};
}

/// The result of `islem`, or nothing if it fails in any way: for attempts that have a fallback.
template <class Islem>
auto dene(Islem&& islem) -> std::optional<std::decay_t<decltype(islem())>> {
  try {
    return islem();
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace morvel::kovexbase
