#pragma once
// Rows that describe a settings page's colour list and check boxes as data, beside a window's table of
// settings values: a new colour or a new option of a page is one row.

// One entry of a page's colour list: its caption, the colour of the settings value it sets, and the
// sample shown while it is selected, text colour on background (nullptr stands for silver).
template <class T> struct TColorRow {
    const char* Caption;
    int T::*Member;
    int T::*SampleText;
    int T::*SampleBack;
};

// A check box of a page: its object name, its caption and the option of the settings value it shows.
// An option that matters only with another one (EnabledBy) stands indented under it and is greyed while
// that one is not checked (its own check mark stays).
template <class T> struct TCheckRow {
    const char* Name;
    const char* Caption;
    bool T::*Member;
    bool T::*EnabledBy = nullptr;
};
