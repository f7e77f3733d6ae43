// The common records as the front end and the worker see them.
#include "cad/kernel/kovexcore/model/kayitlar.h"

#include <array>
#include <nlohmann/json.hpp>

namespace morvel::kovexcore {

void to_json(Json& json, const KurHatasi& hata) {
  json = {{"id", hata.id}, {"mesaj", hata.mesaj}};
  if (hata.uyari) json["uyari"] = true;
}

std::string_view islem_adi(Islem islem) {
  constexpr std::array<std::string_view, 3> ADLAR = {"ekle", "kes", "bilesen"};
  return ADLAR.at(static_cast<std::size_t>(islem));
}

Islem islem_oku(Deger oz) { return oz["islem"] == "kes" ? Islem::kes : Islem::ekle; }

}  // namespace morvel::kovexcore
