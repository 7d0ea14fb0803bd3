#include "form/AccessLevelView.h"

#include <QString>
#include <initializer_list>

#include "form/Controls.h"
#include "texts/StringTable.h"

namespace orvo {
namespace {

constexpr int kFullPageTextId = 11106;        // "GPRS/GPS"
constexpr int kRestrictedPageTextId = 11107;  // "GPS"

void show(Controls& controls, std::initializer_list<const char*> names, bool visible) {
    for (const char* name : names) controls.setVisible(QString::fromLatin1(name), visible);
}

void setFullView(Controls& controls, bool full, bool display) {
    show(controls, {"lblMptpHeaderTranslationEnabled", "cbMPTPHeader", "gbxGPRS"}, full);
    controls.setText(QStringLiteral("tbsGprsGps"), lookupText(full ? kFullPageTextId : kRestrictedPageTextId));
    show(controls, {"mnuToolsChangePasswords", "mnuToolsFactoryReset"}, full);
    show(controls, {"gbxDisplay"}, display);
}

}  // namespace

AccessView applyAccessLevelView(Controls& controls, int accessLevel) {
    AccessView view;
    switch (accessLevel) {
    case 2:
    case 3:
        setFullView(controls, false, false);
        break;
    case 4:
    case 5:
        setFullView(controls, true, accessLevel == 4);
        view.mptpHeaderShown = true;
        view.gprsShown = true;
        break;
    default:
        break;
    }
    return view;
}

}  // namespace orvo
