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

// The instance variables whose windows wait for their first use.
std::vector<void (*)()> &waiting()
{
    static std::vector<void (*)()> clearers;
    return clearers;
}

// Each window's variable keeps a maker that creates the window exactly as
// at start, on the first access through it.
template <typename T, WindowInstance<T> &instance> void createOnFirstUse()
{
    instance.makeOnFirstUse([] { create(instance); });
    waiting().push_back([] { instance.makeOnFirstUse(nullptr); });
}
} // namespace

void CreateWindowSet()
{
    // Made now, in the fixed order: the toolbar and what stands on the
    // screen with it (the pointer picture it owns, the three group
    // characters), and the settings dialog, which reads the class list at
    // start (the roll call draws from its editor, and a list that cannot be
    // read is reported at start). Every other window is a tool the teacher
    // opens later; it is made, complete with its creation handler, on its
    // first use.
    createOnFirstUse<TDraw_Frm, Draw_Frm>();
    createOnFirstUse<Tdj_Frm, dj_Frm>();
    createOnFirstUse<Tht_frm, ht_frm>();
    createOnFirstUse<Tfd_frm, fd_frm>();
    createOnFirstUse<Ttzd_frm, tzd_frm>();
    createOnFirstUse<TRead_Frm, Read_Frm>();
    createOnFirstUse<TForm3, Form3>();
    createOnFirstUse<Tpmd_frm, pmd_frm>();
    createOnFirstUse<Tgood_frm, good_frm>();
    createOnFirstUse<TDM_Frm, DM_Frm>();
    createOnFirstUse<Tbb_frm, bb_frm>();

    create(Main_Frm);
    create(JB_Frm);
    create(jbset_frm);
    create(sp_frm);
    create(sp2_frm);
    create(sp3_frm);
}

void DestroyWindowSet()
{
    // Nothing is made any more while the windows go.
    for (const auto clear : waiting())
        clear();
    waiting().clear();
    auto &windows = created();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        delete *it;
    windows.clear();
}
