#pragma once

namespace platform::ui {

// Results of a modal show and of a message box, numbered as the host's platform numbers them.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

} // namespace platform::ui
