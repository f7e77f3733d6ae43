// Raw material for lists that have no rows of their own for it, derived from the sizes in a part's name.
#pragma once

#include "base/json.h"
#include "model/kalem/kalem.h"

namespace morvel::turetme {

/// Gives each childless part that a rule of the profile fits one raw-material child: a plate in m², a bar in m, or the
/// round bar of a turned part. A plate part also gets its `ebat_mm`. Where no rule gives more, a plate rule that reads
/// a thickness alone gives a line of 0 m², whose area the analysis takes from the part's contour or model. Returns the
/// number of items added.
///
/// A rule without a density of its own weighs the part's grade, and steel at the shop's density of
/// `hammadde_ayari`, the raw-material settings of the job (profil::Profil::hammadde_ayari). Runs on the linked tree,
/// before quantities and classes are set. Throws for a faulty rule.
int hammadde_turet(Bom& bom, const profil::Profil& profil, const Json& hammadde_ayari);

}  // namespace morvel::turetme
