#pragma once
// Error numbers raised by the forms layer, as the platform's forms runtime numbers them. Every
// error is an rt::Error, so callers catch one type and switch on the number.
#include <QString>

namespace vbf {

enum FormsErrorNumbers : long {
    errInvalidProcedureCall = 5,
    errControlArrayElementMissing = 340,
    errObjectAlreadyLoaded = 360,
    errCannotUnloadDesignElement = 362,
    errInvalidPropertyValue = 380,
    errSubscriptOutOfRange = 381,
    errPropertyReadOnly = 383,
    errGridInvalidRow = 30009,
    errGridInvalidCol = 30010,
    errGridCannotRemoveLastRow = 30015,
    errHelpFailed = 32751,
    errCancel = 32755,
    errElementNotFound = 35601,
    errKeyNotUnique = 35602,
    errRequestTimedOut = 35761,
    errHttpFailed = 35750,
};

[[noreturn]] void raiseForms(long number, const QString& description);

} // namespace vbf
