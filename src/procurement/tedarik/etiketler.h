// The labels and fixed sentences of the procurement documents. Internal to this library.
#pragma once

#include <optional>
#include <string_view>

#include "services/ceviri/dil.h"

namespace morvel::tedarik {

enum class Etiket {
  kBaslik,
  kTalepNo,
  kProje,
  kTarih,
  kSon,
  kTedarikci,
  kPara,
  kNu,
  kKod,
  kAd,
  kAciklama,
  kMiktar,
  kBirim,
  kFiyat,
  kPb,
  kTermin,
  kNot,
  kAnahtar,
  kYonerge,
  kSayfa,
  kSipBaslik,
  kSipNo,
  kSipTarih,
  kTeslim,
  kDurum,
  kTutar,
  kToplam,
  kTeslimAlinan,
  kTeslimTarih,
  kSipSayfa,
  kTalepRef,
  kYetkili,
  kOnay,
  kTeslimAdresi,
  kKosul,
};

/// The labels in one language.
class Etiketler {
 public:
  explicit Etiketler(std::string_view dil) : dil_(ceviri::dil_sec(dil)) {}

  ceviri::Dil dil() const { return dil_; }
  std::string_view operator[](Etiket etiket) const;

 private:
  ceviri::Dil dil_;
};

/// The label that a text is in either language, apart from letter case and the blanks around it.
std::optional<Etiket> etiket_coz(std::string_view metin);

}  // namespace morvel::tedarik
