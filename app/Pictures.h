#pragma once

#include <QPixmap>
#include <QString>

// The pictures the windows show, looked up by bare file name in the folder "pictures" beside the
// executable, then in the working directory. A picture that loaded is kept for the run and shared
// by every canvas that shows it; a missing file gives a null pixmap and is looked up again next time.
QPixmap Picture(const QString& fileName);

// The lookup itself, without the cache.
QPixmap PictureByName(const QString& fileName);

// One accessor per picture, named after the file's stem ("aH2O-CH4x.jpg" is aH2O_CH4x).
#define KESTIN_PICTURES(X)                                                                       \
    X(helmholtz, "helmholtz.jpg") X(fluidsystem_z, "fluidsystem_z.jpg") X(Logo10, "Logo10.jpg")   \
    X(helmholtz2, "helmholtz2.jpg") X(H2O_z, "H2O_z.jpg") X(CO2_z, "CO2_z.jpg")                 \
    X(CH4_z, "CH4_z.jpg") X(NaCl_z, "NaCl_z.jpg") X(KCl_z, "KCl_z.jpg") X(def1, "def1.jpg")       \
    X(def2, "def2.jpg") X(def3, "def3.jpg") X(def8, "def8.jpg") X(def5, "def5.jpg")               \
    X(compression2, "compression2.jpg") X(helmtotal, "helmtotal.jpg") X(def6, "def6.jpg")         \
    X(def7, "def7.jpg") X(aNaClx, "aNaClx.jpg") X(aNaCl_eq, "aNaCl_eq.jpg")                       \
    X(aH2O_CH4x, "aH2O-CH4x.jpg") X(compression_z, "compression_z.jpg")                           \
    X(Vcorrection, "Vcorrection.jpg") X(Spin_z, "Spin_z.jpg") X(AVV_z, "AVV_z.jpg")               \
    X(ANV_z, "ANV_z.jpg") X(deter1, "deter1.jpg") X(Driesner1o, "Driesner1o.jpg")                 \
    X(Driesner2o, "Driesner2o.jpg") X(deter5, "deter5.jpg") X(deter6, "deter6.jpg")               \
    X(deter4, "deter4.jpg") X(deter2, "deter2.jpg") X(deter3, "deter3.jpg")                       \
    X(Liquid2, "Liquid2.jpg") X(Vapour2, "Vapour2.jpg") X(AnderkoLV1o, "AnderkoLV1o.jpg")         \
    X(AnderkoLV2o, "AnderkoLV2o.jpg") X(AnderkoLV3o, "AnderkoLV3o.jpg")                           \
    X(Duan1995x, "Duan1995x.jpg") X(Duan1995y, "Duan1995y.jpg") X(Duan2003x, "Duan2003x.jpg")     \
    X(Duan2003y, "Duan2003y.jpg") X(raoult2, "raoult2.jpg") X(dalton2, "dalton2.jpg")             \
    X(wilson, "wilson.jpg") X(intersectA0, "intersectA0.jpg") X(intersectB0, "intersectB0.jpg")   \
    X(Fig2last, "Fig2last.jpg") X(Fig4last, "Fig4last.jpg") X(Aideal, "Aideal.jpg")               \
    X(idealgaslaw, "idealgaslaw.jpg") X(Pref, "Pref.jpg") X(HelmholtzRef, "HelmholtzRef.jpg")     \
    X(tabel0, "tabel0.jpg") X(A0ideal, "A0ideal.jpg") X(U0ideal, "U0ideal.jpg")

namespace Pictures {
#define KESTIN_PICTURE_ACCESSOR(stem, file) \
    inline QPixmap stem() { return Picture(QStringLiteral(file)); }
KESTIN_PICTURES(KESTIN_PICTURE_ACCESSOR)
#undef KESTIN_PICTURE_ACCESSOR
}  // namespace Pictures
