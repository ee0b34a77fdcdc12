#include "app/window_creation.h"
#include "shell/window_set.h"

#include "activities/countdown_window.h"
#include "activities/feedback_window.h"
#include "activities/group_sprite_windows.h"
#include "activities/roll_call_window.h"
#include "activities/text_reader_window.h"
#include "annotation/annotation_overlay_window.h"
#include "annotation/drawing_palette_window.h"
#include "annotation/magnifier_window.h"
#include "annotation/whiteboard_window.h"
#include "app/exit_confirmation_window.h"
#include "app/toolbar_window.h"
#include "covers/blank_screen_window.h"
#include "covers/spotlight_window.h"
#include "pointer/pointer_window.h"
#include "pointer/settings_dialog.h"
#include "shell/error_report.h"
#include "shell/trace.h"

#include <vector>

namespace {
std::vector<PodiumWindow *> &created()
{
    static std::vector<PodiumWindow *> windows;
    return windows;
}

template <typename T> void create(WindowInstance<T> &instance)
{
    T *window = new T;
    instance = window;
    created().push_back(window);
    ReportErrorsOf([&] { window->FormCreate(); });
    TraceMark(T::staticMetaObject.className());
}
} // namespace

void CreateWindowSet()
{
    create(Main_Frm);
    create(Draw_Frm);
    create(JB_Frm);
    create(dj_Frm);
    create(ht_frm);
    create(jbset_frm);
    create(fd_frm);
    create(tzd_frm);
    create(Read_Frm);
    create(Form3);
    create(pmd_frm);
    create(good_frm);
    create(DM_Frm);
    create(sp_frm);
    create(sp2_frm);
    create(sp3_frm);
    create(bb_frm);
}

void DestroyWindowSet()
{
    auto &windows = created();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        delete *it;
    windows.clear();
}
