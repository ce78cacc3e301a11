#pragma once
// Changes a window's settings value in place: the window hands out a copy, the change is made on it and
// the copy handed back, as the settings dialog's OK does.

template <class Form, class Change> void ChangeSettings(Form& form, Change change) {
    auto settings = form.Settings();
    change(settings);
    form.SetSettings(settings);
}
