// A worker with jobs that succeed, refuse, fail, hang, spin and die.
#include <gp_Dir.hxx>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "cad/kernel/kovexbase/hata.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kovexworker/kovexworker.h"

int main() {
  using namespace morvel;
  using namespace kovexbase;
  using Govde = const TopoDS_Shape&;
  // Comes before the loop because `don` never ends by itself.
  os::end_with_parent();
  // Shared by `say` and `reddet` for the life of the process: calls of say, reddet, say count 1,
  // 2, 3. A count back at 1 shows that a new process answered.
  int sayac = 0;
  return kovexworker::isci_dongu({
      {"say",
       [&](Govde, const Json&) -> IsSonucu {
         return Json{{"surec", os::process_id()}, {"sira", ++sayac}};
       }},
      {"olcekle",
       [](Govde govde, const Json& oz) -> IsSonucu {
         // Stray output in the middle of a job, with no newline to set it apart from whatever
         // reaches stdout next.
         std::cout << "chatter without a line end";
         gp_Trsf olcek;
         olcek.SetScale({}, json::real(oz, "ölçek"));
         return donustur(govde, olcek);
       }},
      {"adli",
       [](Govde govde, const Json& oz) -> IsSonucu {
         return KayitliSekil{govde, oz};
       }},
      {"reddet", [&](Govde, const Json&) -> IsSonucu { throw KovexHata("Sığmıyor {}", ++sayac); }},
      {"sifir_yon", [](Govde, const Json&) -> IsSonucu { return Json(gp_Dir(0, 0, 0).X()); }},
      {"bos", [](Govde, const Json&) -> IsSonucu { return TopoDS_Shape(); }},
      {"ol", [](Govde, const Json&) -> IsSonucu { std::_Exit(1); }},
      {"don",
       [](Govde, const Json& oz) -> IsSonucu {
         // Written before the spin starts, so the file's presence shows that the job is running
         // and which process to look for.
         os::write_atomic(os::to_path(json::text(oz, "surec_dosyasi")), std::to_string(os::process_id()));
         // Volatile makes each pass a visible effect. The compiler may assume that an endless loop
         // without one ends, and drop it.
         volatile unsigned tur = 0;
         while (true) tur = tur + 1u;
       }},
      {"uyu",
       [](Govde govde, const Json&) -> IsSonucu {
         // Waits without using the CPU, unlike `don`, and does finish with the body unchanged.
         std::this_thread::sleep_for(std::chrono::minutes(1));
         return govde;
       }},
  });
}
