#pragma once

class PodiumWindow;

// Every Podium window exists once, from start-up to exit, and is reached
// through its instance variable from anywhere. The variables live down here
// with forward-declared classes so that a tool can show, hide or own another
// window through its base without including that window's header; the window
// set in the application layer creates them in their fixed order.

class TMain_Frm;
class TDraw_Frm;
class TJB_Frm;
class Tdj_Frm;
class Tht_frm;
class Tjbset_frm;
class Tfd_frm;
class Ttzd_frm;
class TRead_Frm;
class TForm3;
class Tpmd_frm;
class Tgood_frm;
class TDM_Frm;
class Tsp_frm;
class Tsp2_frm;
class Tsp3_frm;
class Tbb_frm;

// One window's instance variable: the window as its own class (for callers
// that include its header and call its methods) and as a PodiumWindow (for
// everyone else). Assigned once, where the class is complete.
//
// A window the first screen does not need may be made on its first use
// instead: the window set leaves a maker in the variable, and the first
// access through it makes the window (its creation handler included)
// before it is handed out. Start-up then neither spends the time nor holds
// the memory of tools the teacher has not opened yet.
template <typename T> class WindowInstance {
public:
    using Maker = void (*)();

    WindowInstance &operator=(T *instance)
    {
        typed_ = instance;
        base_ = instance;
        return *this;
    }
    T *operator->() const { return get(); }
    operator T *() const { return get(); }
    PodiumWindow *window() const
    {
        get();
        return base_;
    }
    // The maker assigns the variable; it runs at most once.
    void makeOnFirstUse(Maker maker) { maker_ = maker; }
    // Whether the window exists yet, without making it: for asking whether
    // a window is up, which one never made is not.
    bool made() const { return typed_ != nullptr; }

private:
    T *get() const
    {
        if (!typed_ && maker_) {
            const Maker maker = maker_;
            maker_ = nullptr;
            maker();
        }
        return typed_;
    }

    T *typed_ = nullptr;
    PodiumWindow *base_ = nullptr;
    mutable Maker maker_ = nullptr;
};

extern WindowInstance<TMain_Frm> Main_Frm;
extern WindowInstance<TDraw_Frm> Draw_Frm;
extern WindowInstance<TJB_Frm> JB_Frm;
extern WindowInstance<Tdj_Frm> dj_Frm;
extern WindowInstance<Tht_frm> ht_frm;
extern WindowInstance<Tjbset_frm> jbset_frm;
extern WindowInstance<Tfd_frm> fd_frm;
extern WindowInstance<Ttzd_frm> tzd_frm;
extern WindowInstance<TRead_Frm> Read_Frm;
extern WindowInstance<TForm3> Form3;
extern WindowInstance<Tpmd_frm> pmd_frm;
extern WindowInstance<Tgood_frm> good_frm;
extern WindowInstance<TDM_Frm> DM_Frm;
extern WindowInstance<Tsp_frm> sp_frm;
extern WindowInstance<Tsp2_frm> sp2_frm;
extern WindowInstance<Tsp3_frm> sp3_frm;
extern WindowInstance<Tbb_frm> bb_frm;
