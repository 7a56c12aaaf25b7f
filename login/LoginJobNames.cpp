// The job display names that depend on the account's sex, set when the
// account server accepts the login.
#include "login/LoginJobNames.h"

#include "app/config/MsgStringTable.h"
#include "app/config/ServiceType.h"
#include "session/Session.h"

namespace {

// Jobs first..last take the messages from msg0 (sex 0) and msg1 (sex 1) on;
// a message of -1 leaves the entry as it is. With `same` every job of the
// range takes the one message.
struct JobMsgRange {
    int first, last;
    int msg0, msg1;
    // Without this, message numbers advance with the job; with it, they stay at the first one.
    bool same = false;
};

// In the first row job 5 is five past the start, so sex 1 takes message 861 + 5 = 866 and the
// other sex 874 + 5 = 879. The row for job 19 has -1 for sex 0, so only sex 1 writes that entry.
const JobMsgRange kJobsFromMessages[] = {
    {0, 12, 874, 861},      {13, 13, 881, 868},     {14, 18, 964, 958},     {19, 19, -1, 963},
    {20, 20, 969, -1},      {21, 21, 964, 958},     {23, 23, 1116, 1115},   {4001, 4007, 977, 970},
    {4008, 4013, 990, 984}, {4014, 4014, 990, 984}, {4015, 4019, 1002, 996}, {4020, 4020, -1, 1001},
    {4021, 4021, 1007, -1}, {4022, 4022, 1002, 996}, {4046, 4046, 1118, 1117}, {4047, 4048, 1120, 1119, true},
    {4049, 4049, 1122, 1121},
};

// Sex 1 name, sex 0 name.
struct JobTextName {
    int job;
    const char* male;
    const char* female;
};

const JobTextName kService12Names[] = {
    {4023, "Mini Aprendiz", "Mini Aprendiz"},
    {4045, "S.Aprendiz - Jr.", "S.Aprendiz - Jr."},
    {4024, "Mini Espadachim", "Mini Espadachim"},
    {4042, "Mini Bardo", "Mini Bardo"},
    {4043, "Mini Odalisca", "Mini Odalisca"},
    {4041, "Mini Alquimista", "Mini Alquimista"},
    {4037, "Mini Templ?io", "Mini Templ?ia"},
    {4044, "Mini Templ?io", "Mini Templ?ia"},
    {4030, "Mini Cavaleiro", "Mini Cavaleira"},
    {4036, "Mini Cavaleiro", "Mini Cavaleira"},
    {4027, "Mini Novi?", "Mini Novi?"},
    {4031, "Mini Sacerdote", "Mini Sacerdotisa"},
    {4038, "Mini Monge", "Mini Monja"},
    {4026, "Mini Arqueiro", "Mini Arqueira"},
    {4034, "Mini Ca?dor", "Mini Ca?dora"},
    {4025, "Mini Mago", "Mini Maga"},
    {4032, "Mini Bruxo", "Mini Bruxa"},
    {4039, "Mini S?io", "Mini S?ia "},
    {4029, "Mini Gatuno", "Mini Gatuna"},
    {4035, "Mini Mercen?io", "Mini Mercen?ia"},
    {4040, "Mini Arruaceiro", "Mini Arruaceira"},
    {4028, "Mini Mercador", "Mini Mercadora"},
    {4033, "Mini Ferreiro", "Mini Ferreira"},
    {24, "Justiceiro", "Justiceira"},
};

// Only the pointer is stored, so the text must outlive the table. The table is never grown here: a
// job outside its present size, or a null name, is dropped.
void SetName(std::vector<const char*>& names, int job, const char* name) {
    if (job >= 0 && static_cast<std::size_t>(job) < names.size() && name) names[static_cast<std::size_t>(job)] = name;
}

}  // namespace

// Later steps overwrite earlier ones, so their order decides the result. For the Thai service job
// 4046 first gets the Kickfist name and then message 1117 or 1118. Any sex other than 1 takes the
// sex 0 names.
void SetSexJobNames(int serviceType, int sex) {
    std::vector<const char*>& names = g_session.m_jobNames;
    const bool male = sex == 1;
    if (serviceType == kServiceKorea) {
        SetName(names, 4046, male ? "태권소년" : "태권소녀");
        SetName(names, 4047, "拳聖");
        SetName(names, 4048, "拳聖");
        SetName(names, 4049, "소울링커");
    } else {
        SetName(names, 4046, male ? "Kickfist Boy" : "Kickfist Girl");
    }
    SetName(names, 4050, male ? "Hopcorpse" : "Jiangshi_girl");
    if (serviceType == kServiceThai || serviceType == kServiceIndonesia || serviceType == kServiceBrazil) {
        for (const JobMsgRange& r : kJobsFromMessages) {
            const int msg = male ? r.msg1 : r.msg0;
            // A range without a message for this sex keeps whatever name its jobs already have.
            if (msg < 0) continue;
            for (int job = r.first; job <= r.last; ++job)
                SetName(names, job, GetMsgString(r.same ? msg : msg + (job - r.first)));
        }
    }
    // Runs after the message ranges, so for job 24 and the 4023 to 4045 jobs these fixed texts
    // have the last word.
    if (serviceType == kServiceBrazil)
        for (const JobTextName& n : kService12Names) SetName(names, n.job, male ? n.male : n.female);
    if (serviceType == kServiceGermany) {
        static const int kJobs[] = {4046, 4047, 4048, 4049};
        static const int kMale[] = {1117, 1119, 1119, 1121};
        // The sex 0 message directly follows the sex 1 message: job 4047 takes 1119 for sex 1 and
        // 1120 otherwise. Jobs 4047 and 4048 share their messages.
        for (int i = 0; i < 4; ++i) SetName(names, kJobs[i], GetMsgString(kMale[i] + (male ? 0 : 1)));
    }
}

const char* JobDisplayName(int job) {
    const std::vector<const char*>& names = g_session.m_jobNames;
    // An entry that was never set is null and reads as "", the same as a job outside the table, so
    // callers can use the result without a null check.
    if (job < 0 || static_cast<std::size_t>(job) >= names.size() || !names[static_cast<std::size_t>(job)]) return "";
    return names[static_cast<std::size_t>(job)];
}
