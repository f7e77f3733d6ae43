// What sheet nesting takes and gives: settings (ayar.h), stock rows (stok.h) and the result records below.
// Lengths are in mm, with `en` along x and `boy` along y from a sheet's lower left corner. Nothing is rounded.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/vec.h"
#include "model/kalite/kalite.h"
#include "model/nestkayit/ayar.h"
#include "model/nestkayit/stok.h"

namespace morvel {

using kalite::YAPI_CELIGI;

/// One piece to be cut, as its unturned bounding box.
struct KutuParca {
  std::string objekt_id = {};
  std::string ad = {};
  double en = 0;
  double boy = 0;

  bool operator==(const KutuParca&) const = default;
};

/// One piece on a sheet.
struct Yerlesim {
  std::string objekt_id = {};
  std::string ad = {};
  double x = 0;  ///< The lower left corner of the placed box.
  double y = 0;
  double en = 0;  ///< The placed box after any turn; whole grid cells when placed by true shape.
  double boy = 0;
  bool dondu = false;                  ///< Turned a quarter turn counter-clockwise.
  Points2 poli = {};                   ///< The outline on the sheet when placed by true shape, else empty.
  std::optional<double> net_mm2 = {};  ///< The part's own steel, its holes out, where its drawing is known.

  bool konturlu() const { return poli.size() >= 3; }
  /// In mm²: the part's steel where it is known, else `dis_alan`.
  double alan() const;
  /// In mm²: what the piece covers of the sheet, its holes included: its outline, or without one its box.
  double dis_alan() const;

  bool operator==(const Yerlesim&) const = default;
};

enum class LevhaKaynagi {
  kStandart,  ///< bought in a standard size
  kStok,      ///< a stock sheet or a stored remnant
  kOzel,      ///< made to order
};

struct Levha {
  double en = 0;
  double boy = 0;
  LevhaKaynagi kaynak = LevhaKaynagi::kStandart;
  std::string etiket = {};                   ///< The label of its stock row.
  std::vector<Yerlesim> parcalar = {};       ///< In the order they were placed.
  std::optional<std::size_t> stok_no = {};   ///< Its row in the stock list that nesting was given, from 0.
  std::optional<std::string> artik_id = {};  ///< The stored remnant that it is.

  double alan_m2() const { return en * boy / 1e6; }
  /// The steel of the pieces, their holes out where their drawings are known.
  double kullanilan_m2() const;
  /// That steel's fraction of the whole sheet; 0 for a sheet without area.
  double kullanim() const;
  /// The fraction of the sheet that the pieces cover, holes included: how tightly it is packed.
  double dis_kullanim() const;
  /// "standart", "stok" or "özel".
  std::string_view kaynak_adi() const;
  /// "1500x3000", fractions of a millimetre cut off.
  std::string ebat_metni() const;

  bool operator==(const Levha&) const = default;
};

/// The rectangle worth keeping on the last sheet of a group.
struct GrupArtigi {
  double kalinlik = 0;
  std::string kalite = {};  ///< Empty when the sheet could be any of several structural steels.
  int en = 0;
  int boy = 0;
  double kg = 0;  ///< To one decimal.
  int x = 0;
  int y = 0;
  int levha_no = 0;               ///< From 1.
  std::string levha = {};         ///< That sheet's size text.
  std::string sertifika_id = {};  ///< The certificate of that sheet's stock row, or none.
  /// The stored remnant that the sheet was, if any: this is what is left of it.
  std::string kaynak_artik_id = {};

  bool operator==(const GrupArtigi&) const = default;
};

/// The remnant as the front end and the remnant store receive it.
void to_json(Json& cikti, const GrupArtigi& artik);

/// The nesting of all parts of one thickness and grade group.
struct GrupSonucu {
  double kalinlik = 0;                         ///< 0 when the parts state none.
  std::string kalite = {};                     ///< YAPI_CELIGI, or the parts' own grade.
  std::vector<Levha> levhalar = {};            ///< Stock sheets first.
  std::vector<KutuParca> sigmayan = {};        ///< One entry for each piece that is on no sheet.
  int dxfsiz = 0;                              ///< The parts left out for want of a cut size.
  std::vector<std::string> dxfsiz_adlar = {};  ///< Those parts, as "4711 Flanş ×2".
  std::vector<std::string> uyarilar = {};
  std::optional<GrupArtigi> artik = {};
  std::vector<std::string> kaliteler = {};     ///< The distinct grades that the parts state, sorted.
  std::vector<std::string> dxfsiz_idler = {};  ///< The part numbers of `dxfsiz_adlar`; one may hold blanks itself.
  bool sure_asildi = false;  ///< The time budget ended the true-shape nesting; `uyarilar` says so too.

  /// The part numbers of `sigmayan`, in its order.
  std::vector<std::string> sigmayan_idler() const;
  /// `kalite`, followed by the parts' grades where they say more: "Yapı çeliği (S235JR, S355J2)".
  std::string kalite_etiketi() const;
  /// "2.5 mm " and `kalite_etiketi`.
  std::string grup_etiketi() const;
  /// The grade in which the group's sheets are bought and its remnant is kept: `kalite`; for structural steels
  /// nested together, the highest grade that its parts ask for, which serves them all (an S355JR sheet for parts of
  /// S235JR and S355JR, kalite::en_yuksek_kalite). None for such a group whose parts name no grade, or whose grades
  /// no one grade serves, as S355JR and S275J2.
  std::optional<std::string> levha_kalitesi() const;

  int standart_adet() const;
  int stok_adet() const;
  int ozel_adet() const;
  /// The area of the sheets, and that of the pieces on them, in m².
  double toplam_alan() const;
  double kullanilan() const;
  /// The fraction of the sheets' area that is no piece; 0 without sheets.
  double fire() const;

  bool operator==(const GrupSonucu&) const = default;
};

}  // namespace morvel
