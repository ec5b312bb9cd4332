/*
 * Raises a forms error as an rt::Error carrying the given number and description, under a fixed
 * source name.
 */
#include "platform/forms/FormsError.h"

#include "platform/runtime/Error.h"

namespace vbf {

void raiseForms(long number, const QString& description) {
    rt::raise(number, description, QStringLiteral("Lumarin"));
}

} // namespace vbf
