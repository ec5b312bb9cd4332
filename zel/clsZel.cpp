// The per-object state of clsZel: the main program's version and the current file password.
#include "zel/clsZel.h"

#include "zel/modZel.h"

QString clsZel::CurrPassword(const QString& strLumarin) {
    // Only a caller that knows the access code learns the password.
    return strLumarin == modZel::accessCode() ? mstrCurrPassword : QString();
}

void clsZel::SetLumarinAppVersionNo(int32_t lngLumarinAppMajor, int32_t lngLumarinAppMinor) {
    mlngLumarinAppMajor = lngLumarinAppMajor;
    mlngLumarinAppMinor = lngLumarinAppMinor;
}
