// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vurodor
{

// Qt's own texts (the buttons and labels of file dialogs and message boxes, "Cancel", "Look in")
// in the language of the user interface, from the translations installed with Qt. Installs them
// on the running application in place of any installed before; English needs none. True when a
// translation was installed.
bool InstallQtTranslations(int language);

} // namespace vurodor
