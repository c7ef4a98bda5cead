/*
 * Registers UiProbe's operations and static records by name, so that scene files can bind widgets
 * to them; renaming an operation here breaks such bindings.
 */
#include "UiTestSupport.h"

MM_REGISTER_TYPE(UiProbe)
void UiProbe::reflect(engine::TypeBuilder<UiProbe>& t) {
    t.staticField("Pings", &UiProbe::Pings)
        .staticField("Backs", &UiProbe::Backs)
        .staticField("Taken", &UiProbe::Taken)
        .staticField("Levels", &UiProbe::Levels)
        .staticField("Flags", &UiProbe::Flags)
        .op("Ping", &UiProbe::Ping)
        .op("Back", &UiProbe::Back)
        .op("Take", &UiProbe::Take)
        .op("SetLevel", &UiProbe::SetLevel)
        .op("Flag", &UiProbe::Flag);
}
