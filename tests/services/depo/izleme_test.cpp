// The working marks of a project.
#include <nlohmann/json.hpp>

#include "services/depo/depo.h"
#include "support/common/fixtures.h"

namespace morvel::depo {
namespace {

class Izleme : public test::FreshData {
 protected:
  /// Applies a change and gives one field of the record, by default the one named like the change.
  static std::string degistir(const char* tur, const char* kimlik, const char* deger, const char* alan = nullptr) {
    // The change is given as JSON text. Kinds such as "temizle" and "bilinmeyen" have no field of
    // their own name in the record, so their callers must name one in `alan`.
    return json::write(iz_kaydet("proje", tur, kimlik, json::parse(deger))[alan ? alan : tur]);
  }

  // The clock stands still unless a test advances it, so the stamps can be compared as exact text.
  test::FixedClock saat{{{2025, 3, 10}, 9, 30}};
};

TEST_F(Izleme, TheRecordIsCompleteWhateverIsStored) {
  os::write_file(data_dir / "izleme.json", R"({"proje": {"kontrol": null, "fazla": 1}})");
  for (const char* anahtar : {"proje", "yok"}) {
    // A project with a null field and one that was never stored read alike: the null becomes an
    // empty list, and the unknown key "fazla" is left out.
    EXPECT_EQ(json::write(iz_al(anahtar)), R"({"kontrol": [], "siparis": {}, "siparis_tarih": {}, "fabtrack": {}, )"
                                           R"("satinal": [], "satinal_ek": [], "guncelleme": ""})");
  }
  // Even a kind that is not known stamps the record with the time of the change.
  EXPECT_EQ(degistir("bilinmeyen", "a", "1", "guncelleme"), R"("2025-03-10T09:30:00")");
}

TEST_F(Izleme, MarksAreSortedSetsAndOnlyCheckMarksAreCleared) {
  // "b" is set twice and out of order, yet the list stays sorted and holds it once.
  for (const char* kimlik : {"b", "c", "a", "b"}) degistir("kontrol", kimlik, "true");
  // A 0 takes the mark away, just as 1 and true set it.
  EXPECT_EQ(degistir("kontrol", "c", "0"), R"(["a", "b"])");
  degistir("satinal", "x", "1");
  EXPECT_EQ(degistir("temizle", "", "null", "kontrol"), "[]");
  EXPECT_EQ(json::write(iz_al("proje")["satinal"]), R"(["x"])");
}

TEST_F(Izleme, AnOrderIsDatedWhenItsMarkChanges) {
  // The number 7 is stored as the text "7", which is why the same value given as text on the next
  // day counts as no change and keeps the date of the 10th. A true differs from "7" and moves the
  // date to the 11th.
  EXPECT_EQ(degistir("siparis", "a", "7"), R"({"a": "7"})");
  saat.advance(24 * 3600);
  EXPECT_EQ(degistir("siparis", "a", R"("7")", "siparis_tarih"), R"({"a": "2025-03-10"})");
  EXPECT_EQ(degistir("siparis", "a", "true", "siparis_tarih"), R"({"a": "2025-03-11"})");
  EXPECT_EQ(degistir("siparis", "a", R"("")", "siparis_tarih"), "{}");
}

TEST_F(Izleme, WeldLogFieldsAreOverlaid) {
  EXPECT_EQ(degistir("fabtrack", "a", "null"), R"({"a": {}})");
  degistir("fabtrack", "a", R"({"x": 1, "y": 2})");
  // The refused value must leave the stored fields alone: the next change still finds "y" and
  // replaces only "x".
  EXPECT_THROW(degistir("fabtrack", "a", "5"), InvalidValue);
  EXPECT_EQ(degistir("fabtrack", "a", R"({"x": 3})"), R"({"a": {"x": 3, "y": 2}})");
}

TEST_F(Izleme, ManualLinesAreNumberedUpdatedAndRemoved) {
  EXPECT_EQ(degistir("satinal_ek", "", R"({"ad": "boya"})"), R"([{"ad": "boya", "id": "ELLE-1"}])");
  for (const char* satir : {R"({"id": "ELLE-03"})", R"({"id": "ELLE-x"})", R"({"id": "9"})", R"({"id": ""})",
                            R"({"id": "ELLE-1", "adet": 2})"}) {
    // Numbering goes on from the highest "ELLE-" number in use: "ELLE-03" counts as 3, "ELLE-x"
    // and "9" do not count, so the fourth line becomes "ELLE-4". The last one names an existing id
    // and is merged into that line in its place.
    degistir("satinal_ek", "", satir);
  }
  // A null removes the line whose id is given; the others keep their order and ids.
  EXPECT_EQ(degistir("satinal_ek", "ELLE-03", "null"),
            R"([{"ad": "boya", "id": "ELLE-1", "adet": 2}, {"id": "ELLE-x"}, {"id": "9"}, {"id": "ELLE-4"}])");
}

TEST_F(Izleme, ACutOffFileSurvivesTheNextSaveAsACopy) {
  const std::string kesik = R"({"eski": {"kontrol": ["a", )";
  os::write_file(data_dir / "izleme.json", kesik);
  // The cut file yields no records, so this one starts empty, and the save sets the old text aside
  // before writing.
  EXPECT_EQ(degistir("kontrol", "b", "true"), R"(["b"])");
  EXPECT_EQ(os::read_file(data_dir / "izleme.json.bozuk"), kesik);
}

}  // namespace
}  // namespace morvel::depo
