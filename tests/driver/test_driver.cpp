// The driver binding against stand-in libraries. The scenario runs are registered beside the
// fixture libraries, each with its own LD_LIBRARY_PATH and TRNWDM_TEST_SCENARIO; a run
// without a scenario is the "no library anywhere" case.
#include "driver/Driver.h"
#include "platform/objects/DynLib.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

String Scenario() {
    const char* Text = std::getenv("TRNWDM_TEST_SCENARIO");
    return Text ? Text : "";
}

struct TLoadCall {
    String FileName;
    bool Loaded;
    bool operator==(const TLoadCall&) const = default;
};

void PrintTo(const TLoadCall& Call, std::ostream* Out) {
    *Out << '{' << Call.FileName << ", " << (Call.Loaded ? "loaded" : "failed") << '}';
}

struct TNamedEntry {
    const char* Name;
    TDriverEntry* Ref;
};

// The 32 references besides GetNumCards, with the export each must be bound to.
const std::vector<TNamedEntry> kOtherEntries = {
    {"QueryCardInfo", &QueryCardInfo},
    {"QueryBARBase", &QueryBARBase},
    {"WaitForIRQ", &WaitForIRQ},
    {"COSWaitForIRQ", &COSWaitForIRQ},
    {"WDGHandleIRQ", &WDGHandleIRQ},
    {"AbortRequest", &AbortRequest},
    {"CloseCard", &CloseCard},
    {"WDGInit", &WDGInit},
    {"WDGSetTimeout", &WDGSetTimeout},
    {"WDGSetResetDuration", &WDGSetResetDuration},
    {"WDGPet", &WDGPet},
    {"WDGReadTemp", &WDGReadTemp},
    {"WDGReadStatus", &WDGReadStatus},
    {"WDGStart", &WDGStart},
    {"WDGStop", &WDGStop},
    {"EmergencyReboot", &EmergencyReboot},
    {"InPortB", &InPortB},
    {"OutPortB", &OutPortB},
    {"InPort", &InPort},
    {"OutPort", &OutPort},
    {"InPortL", &InPortL},
    {"OutPortL", &OutPortL},
    {"InPortDWord", &InPortDWord},
    {"OutPortDWord", &OutPortDWord},
    {"RelInPortB", &RelInPortB},
    {"RelOutPortB", &RelOutPortB},
    {"RelInPort", &RelInPort},
    {"RelOutPort", &RelOutPort},
    {"RelInPortL", &RelInPortL},
    {"RelOutPortL", &RelOutPortL},
    {"RelInPortDWord", &RelInPortDWord},
    {"RelOutPortDWord", &RelOutPortDWord},
};

std::int32_t SentinelCount() {
    return 77;
}
void SentinelEntry() {}

// The stand-in library reads its count from the environment at every call.
void ExpectCardCounts() {
    ASSERT_NE(GetNumCards, nullptr);
    const String Counts[] = {"3", "0", "-1", "2147483647", "-2147483648"};
    for (const String& Count : Counts) {
        setenv("TRNWDM_TEST_CARDS", Count.c_str(), 1);
        EXPECT_EQ(std::to_string(GetNumCards()), Count);
    }
    unsetenv("TRNWDM_TEST_CARDS");
    EXPECT_EQ(GetNumCards(), 0);
}

// File the resolved GetNumCards comes from.
String LibraryOfGetNumCards() {
    Dl_info Info{};
    if (!GetNumCards || !dladdr(reinterpret_cast<void*>(GetNumCards), &Info) || !Info.dli_fname)
        return "";
    return Info.dli_fname;
}

String BaseName(const String& Path) {
    return Path.substr(Path.find_last_of('/') + 1);
}

class DriverTest : public ::testing::Test {
  protected:
    // Only runs when the process was started for this scenario.
    void RequireScenario(const std::vector<String>& Scenarios) {
        for (const String& S : Scenarios)
            if (Scenario() == S) return;
        GTEST_SKIP() << "runs under another scenario (TRNWDM_TEST_SCENARIO)";
    }

    void SetUp() override {
        ResetDriverForTests();
        SetLoadLibraryObserver([this](const String& FileName, bool Loaded) {
            Calls.push_back({FileName, Loaded});
        });
    }
    void TearDown() override {
        SetLoadLibraryObserver({});
        ResetDriverForTests();
    }

    std::vector<TLoadCall> Calls;
};

class DriverNoLibrary : public DriverTest {
  protected:
    void SetUp() override {
        DriverTest::SetUp();
        RequireScenario({""});
    }
};

class DriverOnlyGetNumCards : public DriverTest {
  protected:
    void SetUp() override {
        DriverTest::SetUp();
        RequireScenario({"only-get-num-cards"});
    }
};

// A library whose GetNumCards is data, or is defined only in a library it depends on.
class DriverCountIsNoOwnFunction : public DriverTest {
  protected:
    void SetUp() override {
        DriverTest::SetUp();
        RequireScenario({"data-symbol", "dependency-only"});
    }
};

class DriverAllEntries : public DriverTest {
  protected:
    void SetUp() override {
        DriverTest::SetUp();
        RequireScenario({"first-name", "fallback-name"});
    }
};

// A FIFO named TRNWDM.dll comes first on the search path, the complete library under the
// Linux name after it.
class DriverFifoFirst : public DriverTest {
  protected:
    void SetUp() override {
        DriverTest::SetUp();
        RequireScenario({"fifo-first"});
    }
};

} // namespace

TEST(DynLib, MissingLibraryIsANullResultWithAReason) {
    EXPECT_EQ(LoadLibrary("libtrnwdm-no-such-library.so"), nullptr);
    EXPECT_NE(LastDynLibError(), "");
    // An empty name would otherwise hand back the program itself.
    EXPECT_EQ(LoadLibrary(""), nullptr);
}

// The loader would wait for a writer on a FIFO; the load fails at once instead.
TEST(DynLib, AFifoUnderTheNameIsNoLibrary) {
    char dir[] = "/tmp/test_dynlib_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const String fifo = String(dir) + "/libfifo.so";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    alarm(10);
    EXPECT_EQ(LoadLibrary(fifo), nullptr);
    alarm(0);
    EXPECT_EQ(LastDynLibError(), "\"" + fifo + "\" is not a regular file");
    unlink(fifo.c_str());
    rmdir(dir);
}

TEST(DynLib, LooksUpOnlyWhatTheLibraryExports) {
    HMODULE Libc = LoadLibrary("libc.so.6");
    ASSERT_NE(Libc, nullptr) << LastDynLibError();
    EXPECT_EQ(LastDynLibError(), "");
    EXPECT_NE(GetProcAddress(Libc, "getpid"), nullptr);
    EXPECT_EQ(GetProcAddress(Libc, "GetNumCards"), nullptr);
    EXPECT_NE(LastDynLibError(), "");
    // A null library must not search the whole process, where getpid does exist.
    EXPECT_EQ(GetProcAddress(nullptr, "getpid"), nullptr);
}

// dlsym alone would answer both: libc exports stdout as data, and libstdc++ reaches getpid
// through its dependency on libc.
TEST(DynLib, ProcAddressIsOnlyAFunctionOfTheLibraryItself) {
    struct TCase {
        const char* Library;
        const char* Name;
        bool Found;
    };
    for (const TCase& c : {TCase{"libc.so.6", "getpid", true}, TCase{"libc.so.6", "stdout", false},
                           TCase{"libstdc++.so.6", "getpid", false}}) {
        SCOPED_TRACE(String(c.Library) + " " + c.Name);
        HMODULE Lib = LoadLibrary(c.Library);
        ASSERT_NE(Lib, nullptr) << LastDynLibError();
        ASSERT_NE(dlsym(Lib, c.Name), nullptr);
        EXPECT_EQ(GetProcAddress(Lib, c.Name) != nullptr, c.Found);
        EXPECT_EQ(LastDynLibError().empty(), c.Found);
    }
}

TEST_F(DriverNoLibrary, LoadDriverTriesBothNamesAndLeavesEverythingUnset) {
    LoadDriver();
    EXPECT_EQ(Calls, (std::vector<TLoadCall>{{"TRNWDM.dll", false}, {"libtrnwdm.so", false}}));
    EXPECT_FALSE(DriverLoaded);
    EXPECT_EQ(GetNumCards, nullptr);
    for (const TNamedEntry& Entry : kOtherEntries)
        EXPECT_EQ(*Entry.Ref, nullptr) << Entry.Name;
}

TEST_F(DriverNoLibrary, FailedLoadKeepsEarlierReferences) {
    GetNumCards = SentinelCount;
    QueryCardInfo = SentinelEntry;
    LoadDriver();
    EXPECT_EQ(GetNumCards, SentinelCount);
    EXPECT_EQ(QueryCardInfo, SentinelEntry);
    EXPECT_FALSE(DriverLoaded);
}

TEST_F(DriverOnlyGetNumCards, ResolvesGetNumCardsButIsNotLoaded) {
    LoadDriver();
    EXPECT_EQ(Calls, (std::vector<TLoadCall>{{"TRNWDM.dll", false}, {"libtrnwdm.so", true}}));
    EXPECT_FALSE(DriverLoaded);
    for (const TNamedEntry& Entry : kOtherEntries)
        EXPECT_EQ(*Entry.Ref, nullptr) << Entry.Name;
    ExpectCardCounts();
}

TEST_F(DriverOnlyGetNumCards, SecondCallLoadsAndResolvesAgain) {
    LoadDriver();
    const TGetNumCards First = GetNumCards;
    ASSERT_NE(First, nullptr);
    GetNumCards = nullptr;
    for (const TNamedEntry& Entry : kOtherEntries)
        *Entry.Ref = SentinelEntry;
    Calls.clear();

    LoadDriver();
    EXPECT_EQ(Calls, (std::vector<TLoadCall>{{"TRNWDM.dll", false}, {"libtrnwdm.so", true}}));
    EXPECT_EQ(GetNumCards, First);
    // Every name is looked up again, also after a miss; the missing ones come back unset.
    for (const TNamedEntry& Entry : kOtherEntries)
        EXPECT_EQ(*Entry.Ref, nullptr) << Entry.Name;
    EXPECT_FALSE(DriverLoaded);
}

TEST_F(DriverAllEntries, EveryReferenceIsBoundToItsOwnExport) {
    LoadDriver();
    ASSERT_TRUE(DriverLoaded);
    const String Library = LibraryOfGetNumCards();
    // The maker's name wins whenever it loads; the Linux name is only the fallback.
    if (Scenario() == "first-name") {
        EXPECT_EQ(Calls, (std::vector<TLoadCall>{{"TRNWDM.dll", true}}));
        EXPECT_EQ(BaseName(Library), "TRNWDM.dll");
    } else {
        EXPECT_EQ(Calls, (std::vector<TLoadCall>{{"TRNWDM.dll", false}, {"libtrnwdm.so", true}}));
        EXPECT_EQ(BaseName(Library), "libtrnwdm.so");
    }

    void* Handle = dlopen(Library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(Handle, nullptr) << Library;
    for (const TNamedEntry& Entry : kOtherEntries) {
        void* Export = dlsym(Handle, Entry.Name);
        ASSERT_NE(Export, nullptr) << Entry.Name;
        EXPECT_EQ(reinterpret_cast<void*>(*Entry.Ref), Export) << Entry.Name;
    }
    EXPECT_EQ(reinterpret_cast<void*>(GetNumCards), dlsym(Handle, "GetNumCards"));
    dlclose(Handle);
    ExpectCardCounts();
}

TEST_F(DriverFifoFirst, TheFifoIsPassedOverWithoutWaiting) {
    alarm(10);
    LoadDriver();
    alarm(0);
    EXPECT_EQ(Calls, (std::vector<TLoadCall>{{"TRNWDM.dll", false}, {"libtrnwdm.so", true}}));
    EXPECT_TRUE(DriverLoaded);
    EXPECT_EQ(BaseName(LibraryOfGetNumCards()), "libtrnwdm.so");
}

TEST_F(DriverAllEntries, SecondCallDoesNotTouchTheLibrary) {
    LoadDriver();
    ASSERT_TRUE(DriverLoaded);
    GetNumCards = SentinelCount;
    Calls.clear();

    LoadDriver();
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(GetNumCards, SentinelCount);
    EXPECT_TRUE(DriverLoaded);
}

TEST_F(DriverCountIsNoOwnFunction, GetNumCardsStaysUnsetAndTheRestIsBound) {
    LoadDriver();
    EXPECT_EQ(Calls, (std::vector<TLoadCall>{{"TRNWDM.dll", false}, {"libtrnwdm.so", true}}));
    void* Handle = dlopen("libtrnwdm.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(Handle, nullptr);
    // The name is there for dlsym; calling it would jump into data or into another library.
    EXPECT_NE(dlsym(Handle, "GetNumCards"), nullptr);
    EXPECT_EQ(GetNumCards, nullptr);
    EXPECT_FALSE(DriverLoaded);
    for (const TNamedEntry& Entry : kOtherEntries)
        EXPECT_EQ(reinterpret_cast<void*>(*Entry.Ref), dlsym(Handle, Entry.Name)) << Entry.Name;
    dlclose(Handle);
}
