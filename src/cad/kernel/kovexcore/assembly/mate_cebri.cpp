// Pseudo-inverse, rank and polar decomposition.
#include "cad/kernel/kovexcore/assembly/mate_cebri.h"

#include <Eigen/SVD>

namespace morvel::kovexcore {
namespace {

/// Singular values up to these fractions of the largest count as zero: in a step, and for the degrees of freedom.
constexpr double ADIM_ESIGI = 1e-8;
// This is coarser than ADIM_ESIGI: with a largest singular value of 1, one of 1e-7 still shapes a
// step but does not count as an independent equation.
constexpr double MATE_RANK = 1e-6;

using Ayrisim = Eigen::JacobiSVD<Eigen::MatrixXd>;

/// The matrix must have rows.
Ayrisim ayristir(const Eigen::MatrixXd& matris) {
  if (!matris.allFinite()) throw InvalidValue("İlişki denklemlerinde geçersiz bir sayı var");
  return Ayrisim(matris, Eigen::ComputeThinU | Eigen::ComputeThinV);
}

// The column order, turn first and then shift, is the order in which en_kucuk_adim splits its six
// unknowns again.
Ayrisim turevleri_ayristir(std::span<const MateSatiri> satirlar) {
  Eigen::MatrixXd turevler(satirlar.size(), 6);
  for (Eigen::Index sira = 0; const auto& [artik, donme, oteleme] : satirlar) {
    turevler.row(sira++) << donme.x, donme.y, donme.z, oteleme.x, oteleme.y, oteleme.z;
  }
  return ayristir(turevler);
}

// The singular values come in descending order, so the count is also the index of the first one to
// drop. The comparison is strict, so an all-zero matrix has rank 0 and no step divides by zero.
Eigen::Index rank(const Ayrisim& ayrisim, double esik) {
  return (ayrisim.singularValues().array() > esik * ayrisim.singularValues()[0]).count();
}

}  // namespace

MateAdimi en_kucuk_adim(std::span<const MateSatiri> satirlar) {
  if (satirlar.empty()) return {};
  Eigen::VectorXd artiklar(satirlar.size());
  for (Eigen::Index sira = 0; const MateSatiri& satir : satirlar) artiklar[sira++] = satir.artik;

  const Ayrisim ayrisim = turevleri_ayristir(satirlar);
  Eigen::VectorXd adim = Eigen::VectorXd::Zero(6);
  // Adds up -V · S⁻¹ · Uᵀ · r over the singular values that count. One equation with residual 5
  // and the derivative (0, 0, 1) by shift alone gives the shift (0, 0, -5).
  for (Eigen::Index sira = 0; sira < rank(ayrisim, ADIM_ESIGI); ++sira) {
    adim -= ayrisim.matrixU().col(sira).dot(artiklar) / ayrisim.singularValues()[sira] * ayrisim.matrixV().col(sira);
  }
  return {{adim[0], adim[1], adim[2]}, {adim[3], adim[4], adim[5]}};
}

int bagimsiz_denklem_sayisi(std::span<const MateSatiri> satirlar) {
  return satirlar.empty() ? 0 : static_cast<int>(rank(turevleri_ayristir(satirlar), MATE_RANK));
}

Affine3 dik_birim_yap(const Affine3& poz) {
  const auto& [x, y, z, orijin] = poz;
  const Ayrisim ayrisim = ayristir(Eigen::MatrixXd{{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}});
  // Leaving out the singular values removes stretch and skew and keeps the nearest orthogonal
  // matrix. A mirrored pose stays mirrored.
  const Eigen::Matrix3d donme = Eigen::Matrix3d(ayrisim.matrixU()) * Eigen::Matrix3d(ayrisim.matrixV()).transpose();
  const auto sutun = [&](Eigen::Index sira) { return Vec3{donme(0, sira), donme(1, sira), donme(2, sira)}; };
  return {sutun(0), sutun(1), sutun(2), orijin};
}

}  // namespace morvel::kovexcore
