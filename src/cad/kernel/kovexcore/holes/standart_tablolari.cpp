// The fastener tables.
#include "cad/kernel/kovexcore/holes/standart_tablolari.h"

#include <algorithm>
#include <iterator>

namespace morvel::kovexcore {
namespace {

// The column names of the dimension tables.
constexpr std::string_view ALTI_KOSE_BAS[] = {"s", "k"};
// These names label the columns of the size rows by position, so their order must match the
// tables. IMBUS_OLCU's M3 row {5.5, 3.0, 2.5} reads as dk 5.5, k 3.0, s 2.5, and a swap here would
// mislabel each table that shares the list.
constexpr std::string_view YUVALI_BAS[] = {"dk", "k", "s"};
constexpr std::string_view FLANSLI_BAS[] = {"s", "k", "dc", "c"};
constexpr std::string_view YUVA[] = {"s"};
constexpr std::string_view SOMUN[] = {"s", "m"};
constexpr std::string_view FLANSLI_SOMUN[] = {"s", "m", "dc", "c"};
constexpr std::string_view DUZ_PUL[] = {"d1", "d2", "h"};
constexpr std::string_view YAYLI_PUL[] = {"d1", "d2", "t"};

// A row gives s and k, and the two places of `olcu` that it leaves out stay 0. M10 thus reads as
// 16 across the flats with a head 6.4 high. One table serves both standards in
// CIVATA_STANDARTLARI.
constexpr OlcuSatiri CIVATA_OLCU[] = {
    {"M3", {5.5, 2.0}},    {"M4", {7.0, 2.8}},    {"M5", {8.0, 3.5}},    {"M6", {10.0, 4.0}},
    {"M8", {13.0, 5.3}},   {"M10", {16.0, 6.4}},  {"M12", {18.0, 7.5}},  {"M14", {21.0, 8.8}},
    {"M16", {24.0, 10.0}}, {"M20", {30.0, 12.5}}, {"M24", {36.0, 15.0}}, {"M30", {46.0, 18.7}},
};

// The head is as high as the nominal diameter in each row: M10 has k = 10.0.
constexpr OlcuSatiri IMBUS_OLCU[] = {
    {"M3", {5.5, 3.0, 2.5}},     {"M4", {7.0, 4.0, 3.0}},     {"M5", {8.5, 5.0, 4.0}},     {"M6", {10.0, 6.0, 5.0}},
    {"M8", {13.0, 8.0, 6.0}},    {"M10", {16.0, 10.0, 8.0}},  {"M12", {18.0, 12.0, 10.0}}, {"M14", {21.0, 14.0, 12.0}},
    {"M16", {24.0, 16.0, 14.0}}, {"M20", {30.0, 20.0, 17.0}}, {"M24", {36.0, 24.0, 19.0}}, {"M30", {45.0, 30.0, 22.0}},
};

constexpr OlcuSatiri SOMUN_OLCU[] = {
    {"M3", {5.5, 2.4}},    {"M4", {7.0, 3.2}},    {"M5", {8.0, 4.7}},    {"M6", {10.0, 5.2}},
    {"M8", {13.0, 6.8}},   {"M10", {16.0, 8.4}},  {"M12", {18.0, 10.8}}, {"M14", {21.0, 12.8}},
    {"M16", {24.0, 14.8}}, {"M20", {30.0, 18.0}}, {"M24", {36.0, 21.5}}, {"M30", {46.0, 25.6}},
};

constexpr OlcuSatiri PUL_OLCU[] = {
    {"M3", {3.2, 7.0, 0.5}},    {"M4", {4.3, 9.0, 0.8}},    {"M5", {5.3, 10.0, 1.0}},   {"M6", {6.4, 12.0, 1.6}},
    {"M8", {8.4, 16.0, 1.6}},   {"M10", {10.5, 20.0, 2.0}}, {"M12", {13.0, 24.0, 2.5}}, {"M14", {15.0, 28.0, 2.5}},
    {"M16", {17.0, 30.0, 3.0}}, {"M20", {21.0, 37.0, 3.0}}, {"M24", {25.0, 44.0, 4.0}}, {"M30", {31.0, 56.0, 4.0}},
};

// The height fits a 90° cone from the head's diameter down to the nominal one: k = (dk - d) / 2.
// For M10 that is (22.4 - 10) / 2 = 6.2, and for M16 (33.6 - 16) / 2 = 8.8. Change dk and k
// together. M14 has no row here.
constexpr OlcuSatiri HAVSA_OLCU[] = {
    {"M3", {6.72, 1.86, 2.0}},   {"M4", {8.96, 2.48, 2.5}},  {"M5", {11.2, 3.1, 3.0}},
    {"M6", {13.44, 3.72, 4.0}},  {"M8", {17.92, 4.96, 5.0}}, {"M10", {22.4, 6.2, 6.0}},
    {"M12", {26.88, 7.44, 8.0}}, {"M16", {33.6, 8.8, 10.0}}, {"M20", {40.32, 10.16, 12.0}},
};

constexpr OlcuSatiri BOMBE_OLCU[] = {
    {"M3", {5.7, 1.65, 2.0}}, {"M4", {7.6, 2.2, 2.5}},   {"M5", {9.5, 2.75, 3.0}},  {"M6", {10.5, 3.3, 4.0}},
    {"M8", {14.0, 4.4, 5.0}}, {"M10", {17.5, 5.5, 6.0}}, {"M12", {21.0, 6.6, 8.0}}, {"M16", {28.0, 8.8, 10.0}},
};

// These rows fill all four places of `olcu`, so a fifth dimension would need a longer array in
// OlcuSatiri.
constexpr OlcuSatiri FLANSLI_OLCU[] = {
    {"M5", {8.0, 5.4, 11.8, 1.0}},   {"M6", {10.0, 6.6, 14.2, 1.1}},   {"M8", {13.0, 8.1, 17.9, 1.5}},
    {"M10", {15.0, 9.2, 22.3, 1.8}}, {"M12", {18.0, 10.4, 26.6, 2.1}},
};

// With no head, the only dimension is the socket, which is half the nominal diameter in each row:
// 4.0 for M8.
constexpr OlcuSatiri SETUSKUR_OLCU[] = {
    {"M3", {1.5}},  {"M4", {2.0}},  {"M5", {2.5}},  {"M6", {3.0}},   {"M8", {4.0}},
    {"M10", {5.0}}, {"M12", {6.0}}, {"M16", {8.0}}, {"M20", {10.0}}, {"M24", {12.0}},
};

// The rows only say which sizes exist, so that `satir` can find them. Their `olcu` is all zeros
// and the kind's `alan` is empty, so a found row does not mean that there are dimensions to read.
constexpr OlcuSatiri SAPLAMA_OLCU[] = {
    {"M3"}, {"M4"}, {"M5"}, {"M6"}, {"M8"}, {"M10"}, {"M12"}, {"M14"}, {"M16"}, {"M20"}, {"M24"},
};

constexpr OlcuSatiri YAYLI_OLCU[] = {
    {"M3", {3.1, 6.2, 0.8}},    {"M4", {4.1, 7.6, 1.0}},    {"M5", {5.1, 9.2, 1.2}},    {"M6", {6.1, 11.8, 1.6}},
    {"M8", {8.2, 14.8, 2.0}},   {"M10", {10.2, 18.1, 2.5}}, {"M12", {12.2, 21.1, 3.0}}, {"M16", {16.2, 27.4, 3.5}},
    {"M20", {20.2, 33.6, 4.0}}, {"M24", {24.5, 40.0, 5.0}},
};

// The bores agree with PUL_OLCU up to M16, but M20 and M24 are 1 mm wider here (22 against 21, 26
// against 25), so d1 cannot be taken from the plain washers.
constexpr OlcuSatiri GENISPUL_OLCU[] = {
    {"M3", {3.2, 9.0, 0.8}},    {"M4", {4.3, 12.0, 1.0}},   {"M5", {5.3, 15.0, 1.2}},   {"M6", {6.4, 18.0, 1.6}},
    {"M8", {8.4, 24.0, 2.0}},   {"M10", {10.5, 30.0, 2.5}}, {"M12", {13.0, 37.0, 3.0}}, {"M16", {17.0, 50.0, 3.0}},
    {"M20", {22.0, 60.0, 4.0}}, {"M24", {26.0, 72.0, 5.0}},
};

// The flats are those of SOMUN_OLCU, but each nut is higher: 10.0 against 8.4 for M10.
constexpr OlcuSatiri FIBERLI_OLCU[] = {
    {"M3", {5.5, 4.0}},    {"M4", {7.0, 4.7}},    {"M5", {8.0, 5.2}},    {"M6", {10.0, 6.0}},   {"M8", {13.0, 8.0}},
    {"M10", {16.0, 10.0}}, {"M12", {18.0, 12.0}}, {"M16", {24.0, 16.0}}, {"M20", {30.0, 20.0}},
};

constexpr OlcuSatiri FLANSLISOMUN_OLCU[] = {
    {"M5", {8.0, 5.0, 11.8, 1.0}},    {"M6", {10.0, 6.0, 14.2, 1.1}},   {"M8", {13.0, 8.0, 17.9, 1.5}},
    {"M10", {15.0, 10.0, 21.8, 1.8}}, {"M12", {18.0, 12.0, 26.0, 2.1}},
};

// Only the height differs from SOMUN_OLCU: M10 keeps s = 16 and has m = 5.0 in place of 8.4.
constexpr OlcuSatiri INCESOMUN_OLCU[] = {
    {"M3", {5.5, 1.8}},   {"M4", {7.0, 2.2}},   {"M5", {8.0, 2.7}},   {"M6", {10.0, 3.2}},   {"M8", {13.0, 4.0}},
    {"M10", {16.0, 5.0}}, {"M12", {18.0, 6.0}}, {"M16", {24.0, 8.0}}, {"M20", {30.0, 10.0}}, {"M24", {36.0, 12.0}},
};

/// Studs come in all these lengths, and bolts in all but the last three.
constexpr int SAPLAMA_BOYLARI[] = {6,   8,   10,  12,  16,  20,  25,  30,  35,  40,  45,  50,
                                   55,  60,  65,  70,  80,  90,  100, 110, 120, 130, 140, 150,
                                   160, 180, 200, 220, 240, 260, 280, 300, 400, 500, 1000};
// A view into the stud lengths, cut by count from the end, so that it stops at 300. A length
// appended to SAPLAMA_BOYLARI would move the cut and let 400 in here.
constexpr std::span<const int> BOY_DIZISI = std::span(SAPLAMA_BOYLARI).first(std::size(SAPLAMA_BOYLARI) - 3);
// Keep it ascending: `std_boy_araligi` filters the lengths without sorting them.
constexpr int SETUSKUR_BOYLARI[] = {3, 4, 5, 6, 8, 10, 12, 16, 20, 25, 30, 35, 40, 45, 50, 60};

constexpr KategoriAdi KATEGORILER[] = {
    {StandartKategori::civata, "civata", "Cıvatalar", "Bolts"},
    {StandartKategori::imbus, "imbus", "İmbuslar", "Socket screws"},
    {StandartKategori::setuskur, "setuskur", "Setuskur ve saplama", "Set screws and studs"},
    {StandartKategori::somun, "somun", "Somunlar", "Nuts"},
    {StandartKategori::pul, "pul", "Pullar", "Washers"},
};

// clang-format off
constexpr StandartTuru TURLER[] = {
    {.tip = StandartTip::civata, .anahtar = "civata", .standart = "ISO 4017",
     .tr = "Altı köşe başlı cıvata", .en = "Hexagon head bolt",
     .kat = StandartKategori::civata, .alan = ALTI_KOSE_BAS, .tablo = CIVATA_OLCU,
     .boylar = BOY_DIZISI, .ust = 300, .ince = true},
    {.tip = StandartTip::imbus, .anahtar = "imbus", .standart = "ISO 4762",
     .tr = "Silindir başlı imbus cıvata", .en = "Socket head cap screw",
     .kat = StandartKategori::imbus, .alan = YUVALI_BAS, .tablo = IMBUS_OLCU,
     .boylar = BOY_DIZISI, .ust = 300, .ince = true},
    {.tip = StandartTip::havsa, .anahtar = "havsa", .standart = "ISO 10642",
     .tr = "Havşa başlı imbus cıvata", .en = "Countersunk socket screw",
     .kat = StandartKategori::imbus, .alan = YUVALI_BAS, .tablo = HAVSA_OLCU,
     .boylar = BOY_DIZISI, .ust = 100},
    {.tip = StandartTip::bombe, .anahtar = "bombe", .standart = "ISO 7380-1",
     .tr = "Bombe başlı imbus cıvata", .en = "Button head socket screw",
     .kat = StandartKategori::imbus, .alan = YUVALI_BAS, .tablo = BOMBE_OLCU,
     .boylar = BOY_DIZISI, .ust = 60},
    {.tip = StandartTip::flansli, .anahtar = "flansli", .standart = "DIN 6921",
     .tr = "Flanşlı altı köşe cıvata", .en = "Hexagon flange bolt",
     .kat = StandartKategori::civata, .alan = FLANSLI_BAS, .tablo = FLANSLI_OLCU,
     .boylar = BOY_DIZISI, .ust = 150},
    {.tip = StandartTip::setuskur, .anahtar = "setuskur", .standart = "ISO 4026",
     .tr = "Setuskur (düz uçlu)", .en = "Set screw (flat point)",
     .kat = StandartKategori::setuskur, .alan = YUVA, .tablo = SETUSKUR_OLCU,
     .boylar = SETUSKUR_BOYLARI, .ust = 60, .ic_ad = "Setskur"},
    {.tip = StandartTip::saplama, .anahtar = "saplama", .standart = "DIN 976",
     .tr = "Saplama / dişli çubuk", .en = "Stud / threaded rod",
     .kat = StandartKategori::setuskur, .alan = {}, .tablo = SAPLAMA_OLCU,
     .boylar = SAPLAMA_BOYLARI, .ust = 1000},
    {.tip = StandartTip::somun, .anahtar = "somun", .standart = "ISO 4032",
     .tr = "Altı köşe somun", .en = "Hexagon nut",
     .kat = StandartKategori::somun, .alan = SOMUN, .tablo = SOMUN_OLCU, .ince = true},
    {.tip = StandartTip::fiberli, .anahtar = "fiberli", .standart = "DIN 985",
     .tr = "Fiberli (kilitli) somun", .en = "Prevailing torque nut (nylon insert)",
     .kat = StandartKategori::somun, .alan = SOMUN, .tablo = FIBERLI_OLCU,
     .ic_ad = "Emniyet (fiberli) somun"},
    {.tip = StandartTip::flanslisomun, .anahtar = "flanslisomun", .standart = "DIN 6923",
     .tr = "Flanşlı somun", .en = "Hexagon flange nut",
     .kat = StandartKategori::somun, .alan = FLANSLI_SOMUN, .tablo = FLANSLISOMUN_OLCU},
    {.tip = StandartTip::incesomun, .anahtar = "incesomun", .standart = "ISO 4035",
     .tr = "İnce altı köşe somun", .en = "Thin hexagon nut",
     .kat = StandartKategori::somun, .alan = SOMUN, .tablo = INCESOMUN_OLCU,
     .ic_ad = "Alçak altı köşe somun"},
    {.tip = StandartTip::pul, .anahtar = "pul", .standart = "ISO 7089",
     .tr = "Düz pul", .en = "Plain washer",
     .kat = StandartKategori::pul, .alan = DUZ_PUL, .tablo = PUL_OLCU},
    {.tip = StandartTip::genispul, .anahtar = "genispul", .standart = "ISO 7093-1",
     .tr = "Geniş pul", .en = "Large series washer",
     .kat = StandartKategori::pul, .alan = DUZ_PUL, .tablo = GENISPUL_OLCU},
    {.tip = StandartTip::yayli, .anahtar = "yayli", .standart = "DIN 127 B",
     .tr = "Yaylı pul", .en = "Spring lock washer",
     .kat = StandartKategori::pul, .alan = YAYLI_PUL, .tablo = YAYLI_OLCU},
};
// clang-format on

constexpr InceStandart INCE_STANDARTLAR[] = {
    {"ISO 4017", "ISO 8676"}, {"ISO 4014", "ISO 8765"}, {"ISO 4032", "ISO 8673"}};

// The first is also the `standart` of the bolt's own entry in TURLER, and both have a fine-thread
// number in INCE_STANDARTLAR.
constexpr std::string_view CIVATA_STANDARTLARI[] = {"ISO 4017", "ISO 4014"};

// One pitch of one size. A size with a choice takes several rows, as M12 does with 1.25 and 1.5,
// so a search must not stop at the first match.
struct InceHatve {
  // Compared as text with `MetrikBoyut::ad`, so it must be spelled the same way.
  std::string_view boyut;
  double hatve = 0;
};

/// Of a size's pitches, the first is the default.
constexpr InceHatve INCE_HATVE[] = {
    {"M8", 1.0}, {"M10", 1.25}, {"M12", 1.25}, {"M12", 1.5}, {"M16", 1.5}, {"M20", 1.5}, {"M24", 2.0},
};

}  // namespace

// The public views of the tables above. `constinit` has them set up at compile time, so static
// initialisers in other files can already read them, and what they point to lives as long as the
// program.
constinit const std::span<const StandartTuru> STD_TUR = TURLER;
constinit const std::span<const KategoriAdi> STD_KATEGORILER = KATEGORILER;
// The common list up to 300, not yet narrowed to a size or to a kind's `ust`; `std_boy_araligi`
// does that.
constinit const std::span<const int> CIVATA_BOYLARI = BOY_DIZISI;
constinit const std::span<const InceStandart> STD_INCE_NO = INCE_STANDARTLAR;

// Compares the size as exact text. The sizes vary by kind: "M14" has a row for the hexagon bolt
// but gives null for the countersunk screw.
const OlcuSatiri* StandartTuru::satir(std::string_view boyut) const {
  const auto bulunan = std::ranges::find(tablo, boyut, &OlcuSatiri::boyut);
  // The end iterator must not be dereferenced, so it is tested first. The pointer leads into a
  // static table and stays valid.
  return bulunan == tablo.end() ? nullptr : &*bulunan;
}

const StandartTuru* std_tur_bul(std::string_view anahtar) {
  // Searching a plain array yields a pointer, which can be returned as it is once the end is ruled
  // out.
  const auto tur = std::ranges::find(TURLER, anahtar, &StandartTuru::anahtar);
  return tur == std::end(TURLER) ? nullptr : tur;
}

std::span<const std::string_view> std_ek_standartlar(const StandartTuru& tur) {
  // The test is on the kind, not the category: the flange bolt is also filed under bolts but has
  // no second standard to choose.
  if (tur.tip != StandartTip::civata) return {};
  return CIVATA_STANDARTLARI;
}

std::vector<int> std_boy_araligi(const StandartTuru& tur, const MetrikBoyut& boyut) {
  std::vector<int> boylar;
  // Both ends are included. An M16 button head screw, with `ust` 60, gets 16, 20, 25 and so on to
  // 60, while 12 is too short and 65 too long. Nuts and washers have no `boylar`, so their result
  // is empty.
  std::ranges::copy_if(tur.boylar, std::back_inserter(boylar),
                       [&](int boy) { return boyut.d <= boy && boy <= tur.ust; });
  return boylar;
}

std::vector<double> std_ince_hatveler(const MetrikBoyut& boyut) {
  std::vector<double> hatveler;
  for (const InceHatve& ince : INCE_HATVE) {
    // The loop runs on after a match to collect further pitches, in table order: M12 gives 1.25,
    // then 1.5, and M14 gives none.
    if (ince.boyut == boyut.ad) hatveler.push_back(ince.hatve);
  }
  return hatveler;
}

// Swaps only the opening Turkish name and copies the rest: "Düz pul ISO 7089 M10" becomes "Plain
// washer ISO 7089 M10".
std::optional<std::string> std_ingilizce_ad(std::string_view uzun_ad) {
  for (const StandartTuru& tur : STD_TUR) {
    // Where `ic_ad` is set, `tr` is not tried: a set screw is recognised by "Setskur", not by
    // "Setuskur (düz uçlu)".
    const std::string_view tr = tur.ic_ad.empty() ? tur.tr : tur.ic_ad;
    // The size test comes first because it keeps the index in range. The space makes sure that the
    // name ends there and is not the start of a longer word. A bare kind name with nothing after
    // it gives no result.
    if (uzun_ad.size() > tr.size() && uzun_ad.starts_with(tr) && uzun_ad[tr.size()] == ' ') {
      // The copied rest still begins with its space, so none is added.
      return std::string(tur.en) + std::string(uzun_ad.substr(tr.size()));
    }
  }
  return std::nullopt;
}

}  // namespace morvel::kovexcore
