#pragma once

// Every Podium window exists once, from start-up to exit, and is reached
// through its instance variable from anywhere.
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

extern TMain_Frm *Main_Frm;
extern TDraw_Frm *Draw_Frm;
extern TJB_Frm *JB_Frm;
extern Tdj_Frm *dj_Frm;
extern Tht_frm *ht_frm;
extern Tjbset_frm *jbset_frm;
extern Tfd_frm *fd_frm;
extern Ttzd_frm *tzd_frm;
extern TRead_Frm *Read_Frm;
extern TForm3 *Form3;
extern Tpmd_frm *pmd_frm;
extern Tgood_frm *good_frm;
extern TDM_Frm *DM_Frm;
extern Tsp_frm *sp_frm;
extern Tsp2_frm *sp2_frm;
extern Tsp3_frm *sp3_frm;
extern Tbb_frm *bb_frm;

// Creates all windows in their fixed order, each completely (constructed,
// then its FormCreate run) before the next. An error raised by a window's
// FormCreate is shown in an error box and start-up goes on.
void CreateWindowSet();

// Destroys the windows at exit, in reverse order.
void DestroyWindowSet();
