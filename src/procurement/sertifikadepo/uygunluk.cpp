// A certificate of another grade or thickness would trace parts to steel that they are not made of.
#include "procurement/sertifikadepo/uygunluk.h"

#include <cmath>

#include "base/error.h"
#include "base/number.h"
#include "base/text.h"
#include "base/typed_number.h"
#include "model/kalite/kalite.h"
#include "procurement/sertifikadepo/sertifikadepo.h"

namespace morvel::sertifikadepo {
namespace {

/// Thicknesses closer than this are one, as a text of "10" and a sheet of 10.0 mm are.
constexpr double KALINLIK_TOLERANSI_MM = 0.01;

/// "10", "10 mm" or "2,5 mm"; none for a section or a range.
std::optional<double> belge_kalinligi(std::string_view metin) {
  std::string sade = text::lower(text::trim(metin));
  if (sade.ends_with("mm")) sade = text::trim(sade.substr(0, sade.size() - 2));
  return num::parse_typed(sade);
}

std::string tanim(std::string_view kalite, std::optional<double> kalinlik) {
  return text::join_non_empty({std::string(kalite), kalinlik ? num::general(*kalinlik) + " mm" : ""}, ", ");
}

}  // namespace

void malzemeye_uyar(std::string_view sid, const BagliMalzeme& malzeme) {
  if (sid.empty()) return;
  const std::optional<SertifikaKaydi> sertifika = bul(sid);
  if (!sertifika) return;  // Its absence is the caller's refusal.
  const bool kalite_uyar = kalite::kalite_uyar(sertifika->kalite, malzeme.kalite);
  const std::optional<double> kalinlik = belge_kalinligi(sertifika->kalinlik);
  const bool kalinlik_uyar = !kalinlik || !malzeme.kalinlik || *malzeme.kalinlik <= 0 ||
                             std::abs(*kalinlik - *malzeme.kalinlik) < KALINLIK_TOLERANSI_MM;
  if (kalite_uyar && kalinlik_uyar) return;
  const std::string_view fark = !kalite_uyar && !kalinlik_uyar ? "kalite ve kalınlık"
                                : !kalite_uyar                 ? "kalite"
                                                               : "kalınlık";
  throw InvalidValue(
      "Sertifika {} ({}{}) bu {} ile uyuşmuyor ({}): {} farklı", sertifika->no,
      text::join_non_empty({sertifika->kalite, kalinlik ? num::general(*kalinlik) + " mm" : sertifika->kalinlik}, ", "),
      sertifika->dokum.empty() ? "" : ", döküm " + sertifika->dokum, malzeme.ne,
      tanim(malzeme.kalite, malzeme.kalinlik), fark);
}

}  // namespace morvel::sertifikadepo
