// Turning the error being handled into text.
#include "cad/kernel/kovexbase/hata.h"

#include <Standard_Failure.hxx>
#include <Standard_Type.hxx>

#include "base/log.h"

namespace morvel::kovexbase {
namespace {

constexpr Logger kLog("kovex");

}  // namespace

void tanima_yenildi(std::string_view tanima, std::string_view kati, std::string_view neden) {
  kLog.info("{}: {} çekirdekte yapılamadı ({})", kati, tanima, neden);
}

std::string hata_turu() {
  try {
    // A bare throw brings back the exception that the caller's catch block is handling. With none
    // being handled, the language ends the program through std::terminate.
    throw;
  } catch (const Standard_Failure& hata) {
    // The handler catches by the base class, but DynamicType gives the class that was actually
    // thrown.
    return hata.DynamicType()->Name();
  } catch (const std::exception& hata) {
    return std::string(error_kind(hata));
  } catch (...) {
    return "Error";
  }
}

std::string is_hata_metni() {
  try {
    throw;
  } catch (const KovexHata& hata) {
    return hata.what();
  } catch (...) {
    // The error is still being handled here, so `hata_turu` can throw it once more to find its
    // class.
    return "Geometri hatası (" + hata_turu() + ")";
  }
}

std::string ozellik_hata_metni() {
  try {
    throw;
  } catch (const std::exception& hata) {
    return is_invalid_value(hata) ? "Bu özelliğin değerlerinden biri eksik ya da geçersiz" : is_hata_metni();
  } catch (...) {
    return is_hata_metni();
  }
}

}  // namespace morvel::kovexbase
