// The display lists of the XG effect parameters: the text of each value.
// Each list starts at the lowest value of the slots that use it, except
// the frequency list, which every frequency slot indexes by the value.
#include "display_lists.h"

namespace tonalis {
namespace {

// reverb time
constexpr const char *kTextsRT[] = {
    "0.3 s", "0.4 s", "0.5 s", "0.6 s", "0.7 s", "0.8 s", "0.9 s", "1.0 s", "1.1 s", "1.2 s",
    "1.3 s", "1.4 s", "1.5 s", "1.6 s", "1.7 s", "1.8 s", "1.9 s", "2.0 s", "2.1 s", "2.2 s",
    "2.3 s", "2.4 s", "2.5 s", "2.6 s", "2.7 s", "2.8 s", "2.9 s", "3.0 s", "3.1 s", "3.2 s",
    "3.3 s", "3.4 s", "3.5 s", "3.6 s", "3.7 s", "3.8 s", "3.9 s", "4.0 s", "4.1 s", "4.2 s",
    "4.3 s", "4.4 s", "4.5 s", "4.6 s", "4.7 s", "4.8 s", "4.9 s", "5.0 s", "5.5 s", "6.0 s",
    "6.5 s", "7.0 s", "7.5 s", "8.0 s", "8.5 s", "9.0 s", "9.5 s", "10.0 s", "11.0 s", "12.0 s",
    "13.0 s", "14.0 s", "15.0 s", "16.0 s", "17.0 s", "18.0 s", "19.0 s", "20.0 s", "21.0 s",
    "25.0 s"};

// delay time up to 99.3 ms: 0.1 + n * 99.2 / 63 ms, one decimal
constexpr const char *kTextsDS[] = {
    "0.1 ms", "1.7 ms", "3.2 ms", "4.8 ms", "6.4 ms", "8.0 ms", "9.5 ms", "11.1 ms", "12.7 ms",
    "14.3 ms", "15.8 ms", "17.4 ms", "19.0 ms", "20.6 ms", "22.1 ms", "23.7 ms", "25.3 ms",
    "26.9 ms", "28.4 ms", "30.0 ms", "31.6 ms", "33.2 ms", "34.7 ms", "36.3 ms", "37.9 ms",
    "39.5 ms", "41.0 ms", "42.6 ms", "44.2 ms", "45.8 ms", "47.3 ms", "48.9 ms", "50.5 ms",
    "52.1 ms", "53.6 ms", "55.2 ms", "56.8 ms", "58.4 ms", "59.9 ms", "61.5 ms", "63.1 ms",
    "64.7 ms", "66.2 ms", "67.8 ms", "69.4 ms", "71.0 ms", "72.5 ms", "74.1 ms", "75.7 ms",
    "77.3 ms", "78.8 ms", "80.4 ms", "82.0 ms", "83.6 ms", "85.1 ms", "86.7 ms", "88.3 ms",
    "89.9 ms", "91.4 ms", "93.0 ms", "94.6 ms", "96.2 ms", "97.7 ms", "99.3 ms"};

// frequency
constexpr const char *kTextsFQ[] = {
    "THRU", "22 Hz", "25 Hz", "28 Hz", "32 Hz", "36 Hz", "40 Hz", "45 Hz", "50 Hz", "56 Hz",
    "63 Hz", "70 Hz", "80 Hz", "90 Hz", "100 Hz", "110 Hz", "125 Hz", "140 Hz", "160 Hz", "180 Hz",
    "200 Hz", "225 Hz", "250 Hz", "280 Hz", "315 Hz", "355 Hz", "400 Hz", "450 Hz", "500 Hz",
    "560 Hz", "630 Hz", "700 Hz", "800 Hz", "900 Hz", "1.0  kHz", "1.1  kHz", "1.2  kHz",
    "1.4  kHz", "1.6  kHz", "1.8  kHz", "2.0  kHz", "2.2  kHz", "2.5  kHz", "2.8  kHz", "3.2  kHz",
    "3.6  kHz", "4.0  kHz", "4.5  kHz", "5.0  kHz", "5.6  kHz", "6.3  kHz", "7.0  kHz", "8.0  kHz",
    "9.0  kHz", "10.0  kHz", "11.0  kHz", "12.0  kHz", "14.0  kHz", "16.0  kHz", "18.0  kHz",
    "20.0  kHz"};

// dry/wet balance
constexpr const char *kTextsDW[] = {
    "D63>W", "D62>W", "D61>W", "D60>W", "D59>W", "D58>W", "D57>W", "D56>W", "D55>W", "D54>W",
    "D53>W", "D52>W", "D51>W", "D50>W", "D49>W", "D48>W", "D47>W", "D46>W", "D45>W", "D44>W",
    "D43>W", "D42>W", "D41>W", "D40>W", "D39>W", "D38>W", "D37>W", "D36>W", "D35>W", "D34>W",
    "D33>W", "D32>W", "D31>W", "D30>W", "D29>W", "D28>W", "D27>W", "D26>W", "D25>W", "D24>W",
    "D23>W", "D22>W", "D21>W", "D20>W", "D19>W", "D18>W", "D17>W", "D16>W", "D15>W", "D14>W",
    "D13>W", "D12>W", "D11>W", "D10>W", "D09>W", "D08>W", "D07>W", "D06>W", "D05>W", "D04>W",
    "D03>W", "D02>W", "D01>W", "D=W", "D<W01", "D<W02", "D<W03", "D<W04", "D<W05", "D<W06", "D<W07",
    "D<W08", "D<W09", "D<W10", "D<W11", "D<W12", "D<W13", "D<W14", "D<W15", "D<W16", "D<W17",
    "D<W18", "D<W19", "D<W20", "D<W21", "D<W22", "D<W23", "D<W24", "D<W25", "D<W26", "D<W27",
    "D<W28", "D<W29", "D<W30", "D<W31", "D<W32", "D<W33", "D<W34", "D<W35", "D<W36", "D<W37",
    "D<W38", "D<W39", "D<W40", "D<W41", "D<W42", "D<W43", "D<W44", "D<W45", "D<W46", "D<W47",
    "D<W48", "D<W49", "D<W50", "D<W51", "D<W52", "D<W53", "D<W54", "D<W55", "D<W56", "D<W57",
    "D<W58", "D<W59", "D<W60", "D<W61", "D<W62", "D<W63"};

// early reflection/reverb balance
constexpr const char *kTextsER[] = {
    "E63>R", "E62>R", "E61>R", "E60>R", "E59>R", "E58>R", "E57>R", "E56>R", "E55>R", "E54>R",
    "E53>R", "E52>R", "E51>R", "E50>R", "E49>R", "E48>R", "E47>R", "E46>R", "E45>R", "E44>R",
    "E43>R", "E42>R", "E41>R", "E40>R", "E39>R", "E38>R", "E37>R", "E36>R", "E35>R", "E34>R",
    "E33>R", "E32>R", "E31>R", "E30>R", "E29>R", "E28>R", "E27>R", "E26>R", "E25>R", "E24>R",
    "E23>R", "E22>R", "E21>R", "E20>R", "E19>R", "E18>R", "E17>R", "E16>R", "E15>R", "E14>R",
    "E13>R", "E12>R", "E11>R", "E10>R", "E09>R", "E08>R", "E07>R", "E06>R", "E05>R", "E04>R",
    "E03>R", "E02>R", "E01>R", "E=R", "E<R01", "E<R02", "E<R03", "E<R04", "E<R05", "E<R06", "E<R07",
    "E<R08", "E<R09", "E<R10", "E<R11", "E<R12", "E<R13", "E<R14", "E<R15", "E<R16", "E<R17",
    "E<R18", "E<R19", "E<R20", "E<R21", "E<R22", "E<R23", "E<R24", "E<R25", "E<R26", "E<R27",
    "E<R28", "E<R29", "E<R30", "E<R31", "E<R32", "E<R33", "E<R34", "E<R35", "E<R36", "E<R37",
    "E<R38", "E<R39", "E<R40", "E<R41", "E<R42", "E<R43", "E<R44", "E<R45", "E<R46", "E<R47",
    "E<R48", "E<R49", "E<R50", "E<R51", "E<R52", "E<R53", "E<R54", "E<R55", "E<R56", "E<R57",
    "E<R58", "E<R59", "E<R60", "E<R61", "E<R62", "E<R63"};

// damping ratio (from entry 0) and modulation delay offset: 0.0-10.0 in steps
// of 0.1, then the XG modulation delay offsets up to 50.0
constexpr const char *kTextsDO[] = {
    "0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0", "1.1", "1.2",
    "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2.0", "2.1", "2.2", "2.3", "2.4", "2.5",
    "2.6", "2.7", "2.8", "2.9", "3.0", "3.1", "3.2", "3.3", "3.4", "3.5", "3.6", "3.7", "3.8",
    "3.9", "4.0", "4.1", "4.2", "4.3", "4.4", "4.5", "4.6", "4.7", "4.8", "4.9", "5.0", "5.1",
    "5.2", "5.3", "5.4", "5.5", "5.6", "5.7", "5.8", "5.9", "6.0", "6.1", "6.2", "6.3", "6.4",
    "6.5", "6.6", "6.7", "6.8", "6.9", "7.0", "7.1", "7.2", "7.3", "7.4", "7.5", "7.6", "7.7",
    "7.8", "7.9", "8.0", "8.1", "8.2", "8.3", "8.4", "8.5", "8.6", "8.7", "8.8", "8.9", "9.0",
    "9.1", "9.2", "9.3", "9.4", "9.5", "9.6", "9.7", "9.8", "9.9", "10.0", "11.1", "12.2", "13.3",
    "14.4", "15.5", "17.1", "18.6", "20.2", "21.8", "23.3", "24.9", "26.5", "28.0", "29.6", "31.2",
    "32.8", "34.3", "35.9", "37.5", "39.0", "40.6", "42.2", "43.7", "45.3", "46.9", "48.4", "50.0"};

// signed level
constexpr const char *kTextsSG[] = {
    "-63", "-62", "-61", "-60", "-59", "-58", "-57", "-56", "-55", "-54", "-53", "-52", "-51",
    "-50", "-49", "-48", "-47", "-46", "-45", "-44", "-43", "-42", "-41", "-40", "-39", "-38",
    "-37", "-36", "-35", "-34", "-33", "-32", "-31", "-30", "-29", "-28", "-27", "-26", "-25",
    "-24", "-23", "-22", "-21", "-20", "-19", "-18", "-17", "-16", "-15", "-14", "-13", "-12",
    "-11", "-10", "-9", "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", "0", "+1", "+2", "+3", "+4",
    "+5", "+6", "+7", "+8", "+9", "+10", "+11", "+12", "+13", "+14", "+15", "+16", "+17", "+18",
    "+19", "+20", "+21", "+22", "+23", "+24", "+25", "+26", "+27", "+28", "+29", "+30", "+31",
    "+32", "+33", "+34", "+35", "+36", "+37", "+38", "+39", "+40", "+41", "+42", "+43", "+44",
    "+45", "+46", "+47", "+48", "+49", "+50", "+51", "+52", "+53", "+54", "+55", "+56", "+57",
    "+58", "+59", "+60", "+61", "+62", "+63"};

// room dimension: 0.5, 0.8, 1.0, then from 1.3 m in steps of 0.282 m to 29.5 m, and 29.9 m
constexpr const char *kTextsRS[] = {
    "0.5m", "0.8m", "1.0m", "1.3m", "1.6m", "1.9m", "2.1m", "2.4m", "2.7m", "3.0m", "3.3m", "3.6m",
    "3.8m", "4.1m", "4.4m", "4.7m", "5.0m", "5.2m", "5.5m", "5.8m", "6.1m", "6.4m", "6.7m", "6.9m",
    "7.2m", "7.5m", "7.8m", "8.1m", "8.4m", "8.6m", "8.9m", "9.2m", "9.5m", "9.8m", "10.0m",
    "10.3m", "10.6m", "10.9m", "11.2m", "11.5m", "11.7m", "12.0m", "12.3m", "12.6m", "12.9m",
    "13.1m", "13.4m", "13.7m", "14.0m", "14.3m", "14.6m", "14.8m", "15.1m", "15.4m", "15.7m",
    "16.0m", "16.2m", "16.5m", "16.8m", "17.1m", "17.4m", "17.7m", "17.9m", "18.2m", "18.5m",
    "18.8m", "19.1m", "19.3m", "19.6m", "19.9m", "20.2m", "20.5m", "20.8m", "21.0m", "21.3m",
    "21.6m", "21.9m", "22.2m", "22.5m", "22.7m", "23.0m", "23.3m", "23.6m", "23.9m", "24.1m",
    "24.4m", "24.7m", "25.0m", "25.3m", "25.6m", "25.8m", "26.1m", "26.4m", "26.7m", "27.0m",
    "27.2m", "27.5m", "27.8m", "28.1m", "28.4m", "28.7m", "28.9m", "29.2m", "29.5m", "29.9m"};

// LFO frequency: the XG LFO frequency table
constexpr const char *kTextsLF[] = {
    "0.00 Hz", "0.04 Hz", "0.08 Hz", "0.13 Hz", "0.17 Hz", "0.21 Hz", "0.25 Hz", "0.29 Hz",
    "0.34 Hz", "0.38 Hz", "0.42 Hz", "0.46 Hz", "0.51 Hz", "0.55 Hz", "0.59 Hz", "0.63 Hz",
    "0.67 Hz", "0.72 Hz", "0.76 Hz", "0.80 Hz", "0.84 Hz", "0.88 Hz", "0.93 Hz", "0.97 Hz",
    "1.01 Hz", "1.05 Hz", "1.09 Hz", "1.14 Hz", "1.18 Hz", "1.22 Hz", "1.26 Hz", "1.30 Hz",
    "1.35 Hz", "1.39 Hz", "1.43 Hz", "1.47 Hz", "1.51 Hz", "1.56 Hz", "1.60 Hz", "1.64 Hz",
    "1.68 Hz", "1.72 Hz", "1.77 Hz", "1.81 Hz", "1.85 Hz", "1.89 Hz", "1.94 Hz", "1.98 Hz",
    "2.02 Hz", "2.06 Hz", "2.10 Hz", "2.15 Hz", "2.19 Hz", "2.23 Hz", "2.27 Hz", "2.31 Hz",
    "2.36 Hz", "2.40 Hz", "2.44 Hz", "2.48 Hz", "2.52 Hz", "2.57 Hz", "2.61 Hz", "2.65 Hz",
    "2.69 Hz", "2.78 Hz", "2.86 Hz", "2.94 Hz", "3.03 Hz", "3.11 Hz", "3.20 Hz", "3.28 Hz",
    "3.37 Hz", "3.45 Hz", "3.53 Hz", "3.62 Hz", "3.70 Hz", "3.87 Hz", "4.04 Hz", "4.21 Hz",
    "4.37 Hz", "4.54 Hz", "4.71 Hz", "4.88 Hz", "5.05 Hz", "5.22 Hz", "5.38 Hz", "5.55 Hz",
    "5.72 Hz", "6.06 Hz", "6.39 Hz", "6.73 Hz", "7.07 Hz", "7.40 Hz", "7.74 Hz", "8.08 Hz",
    "8.41 Hz", "8.75 Hz", "9.08 Hz", "9.42 Hz", "9.76 Hz", "10.10 Hz", "10.80 Hz", "11.40 Hz",
    "12.10 Hz", "12.80 Hz", "13.50 Hz", "14.10 Hz", "14.80 Hz", "15.50 Hz", "16.20 Hz", "16.80 Hz",
    "17.50 Hz", "18.20 Hz", "19.50 Hz", "20.90 Hz", "22.20 Hz", "23.60 Hz", "24.90 Hz", "26.20 Hz",
    "27.60 Hz", "28.90 Hz", "30.30 Hz", "31.60 Hz", "33.00 Hz", "34.30 Hz", "37.00 Hz", "39.70 Hz"};

// EQ gain
constexpr const char *kTextsEG[] = {
    "-12 dB", "-11 dB", "-10 dB", "-9 dB", "-8 dB", "-7 dB", "-6 dB", "-5 dB", "-4 dB", "-3 dB",
    "-2 dB", "-1 dB", "0 dB", "+1 dB", "+2 dB", "+3 dB", "+4 dB", "+5 dB", "+6 dB", "+7 dB",
    "+8 dB", "+9 dB", "+10 dB", "+11 dB", "+12 dB"};

// EQ width and resonance
constexpr const char *kTextsWD[] = {
    "1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2.0", "2.1", "2.2",
    "2.3", "2.4", "2.5", "2.6", "2.7", "2.8", "2.9", "3.0", "3.1", "3.2", "3.3", "3.4", "3.5",
    "3.6", "3.7", "3.8", "3.9", "4.0", "4.1", "4.2", "4.3", "4.4", "4.5", "4.6", "4.7", "4.8",
    "4.9", "5.0", "5.1", "5.2", "5.3", "5.4", "5.5", "5.6", "5.7", "5.8", "5.9", "6.0", "6.1",
    "6.2", "6.3", "6.4", "6.5", "6.6", "6.7", "6.8", "6.9", "7.0", "7.1", "7.2", "7.3", "7.4",
    "7.5", "7.6", "7.7", "7.8", "7.9", "8.0", "8.1", "8.2", "8.3", "8.4", "8.5", "8.6", "8.7",
    "8.8", "8.9", "9.0", "9.1", "9.2", "9.3", "9.4", "9.5", "9.6", "9.7", "9.8", "9.9", "10.0",
    "10.1", "10.2", "10.3", "10.4", "10.5", "10.6", "10.7", "10.8", "10.9", "11.0", "11.1", "11.2",
    "11.3", "11.4", "11.5", "11.6", "11.7", "11.8", "11.9", "12.0"};

// mono/stereo
constexpr const char *kTextsMS[] = {
    "MONO", "STEREO"};

// LFO phase difference
constexpr const char *kTextsPH[] = {
    "-180 deg", "-177 deg", "-174 deg", "-171 deg", "-168 deg", "-165 deg", "-162 deg", "-159 deg",
    "-156 deg", "-153 deg", "-150 deg", "-147 deg", "-144 deg", "-141 deg", "-138 deg", "-135 deg",
    "-132 deg", "-129 deg", "-126 deg", "-123 deg", "-120 deg", "-117 deg", "-114 deg", "-111 deg",
    "-108 deg", "-105 deg", "-102 deg", "-99 deg", "-96 deg", "-93 deg", "-90 deg", "-87 deg",
    "-84 deg", "-81 deg", "-78 deg", "-75 deg", "-72 deg", "-69 deg", "-66 deg", "-63 deg",
    "-60 deg", "-57 deg", "-54 deg", "-51 deg", "-48 deg", "-45 deg", "-42 deg", "-39 deg",
    "-36 deg", "-33 deg", "-30 deg", "-27 deg", "-24 deg", "-21 deg", "-18 deg", "-15 deg",
    "-12 deg", "-9 deg", "-6 deg", "-3 deg", "0 deg", "+3 deg", "+6 deg", "+9 deg", "+12 deg",
    "+15 deg", "+18 deg", "+21 deg", "+24 deg", "+27 deg", "+30 deg", "+33 deg", "+36 deg",
    "+39 deg", "+42 deg", "+45 deg", "+48 deg", "+51 deg", "+54 deg", "+57 deg", "+60 deg",
    "+63 deg", "+66 deg", "+69 deg", "+72 deg", "+75 deg", "+78 deg", "+81 deg", "+84 deg",
    "+87 deg", "+90 deg", "+93 deg", "+96 deg", "+99 deg", "+102 deg", "+105 deg", "+108 deg",
    "+111 deg", "+114 deg", "+117 deg", "+120 deg", "+123 deg", "+126 deg", "+129 deg", "+132 deg",
    "+135 deg", "+138 deg", "+141 deg", "+144 deg", "+147 deg", "+150 deg", "+153 deg", "+156 deg",
    "+159 deg", "+162 deg", "+165 deg", "+168 deg", "+171 deg", "+174 deg", "+177 deg", "+180 deg"};

// input select
constexpr const char *kTextsIS[] = {
    "LEFT", "RIGHT", "L & R"};

// early reflection type
constexpr const char *kTextsET[] = {
    "S-H", "L-H", "Rdm", "Rvs", "Plt", "Spr"};

// room size: 0.1 + n * 6.9 / 44, one decimal
constexpr const char *kTextsSZ[] = {
    "0.1", "0.3", "0.4", "0.6", "0.7", "0.9", "1.0", "1.2", "1.4", "1.5", "1.7", "1.8", "2.0",
    "2.1", "2.3", "2.5", "2.6", "2.8", "2.9", "3.1", "3.2", "3.4", "3.6", "3.7", "3.9", "4.0",
    "4.2", "4.3", "4.5", "4.6", "4.8", "5.0", "5.1", "5.3", "5.4", "5.6", "5.7", "5.9", "6.1",
    "6.2", "6.4", "6.5", "6.7", "6.8", "7.0"};

// gate type
constexpr const char *kTextsAB[] = {
    "Type A", "Type B"};

// delay time up to 400 ms: 0.1 + n * 399.9 / 127 ms, one decimal
constexpr const char *kTextsDL[] = {
    "0.1 ms", "3.2 ms", "6.4 ms", "9.5 ms", "12.7 ms", "15.8 ms", "19.0 ms", "22.1 ms", "25.3 ms",
    "28.4 ms", "31.6 ms", "34.7 ms", "37.9 ms", "41.0 ms", "44.2 ms", "47.3 ms", "50.5 ms",
    "53.6 ms", "56.8 ms", "59.9 ms", "63.1 ms", "66.2 ms", "69.4 ms", "72.5 ms", "75.7 ms",
    "78.8 ms", "82.0 ms", "85.1 ms", "88.3 ms", "91.4 ms", "94.6 ms", "97.7 ms", "100.9 ms",
    "104.0 ms", "107.2 ms", "110.3 ms", "113.5 ms", "116.6 ms", "119.8 ms", "122.9 ms", "126.1 ms",
    "129.2 ms", "132.4 ms", "135.5 ms", "138.6 ms", "141.8 ms", "144.9 ms", "148.1 ms", "151.2 ms",
    "154.4 ms", "157.5 ms", "160.7 ms", "163.8 ms", "167.0 ms", "170.1 ms", "173.3 ms", "176.4 ms",
    "179.6 ms", "182.7 ms", "185.9 ms", "189.0 ms", "192.2 ms", "195.3 ms", "198.5 ms", "201.6 ms",
    "204.8 ms", "207.9 ms", "211.1 ms", "214.2 ms", "217.4 ms", "220.5 ms", "223.7 ms", "226.8 ms",
    "230.0 ms", "233.1 ms", "236.3 ms", "239.4 ms", "242.6 ms", "245.7 ms", "248.9 ms", "252.0 ms",
    "255.2 ms", "258.3 ms", "261.5 ms", "264.6 ms", "267.7 ms", "270.9 ms", "274.0 ms", "277.2 ms",
    "280.3 ms", "283.5 ms", "286.6 ms", "289.8 ms", "292.9 ms", "296.1 ms", "299.2 ms", "302.4 ms",
    "305.5 ms", "308.7 ms", "311.8 ms", "315.0 ms", "318.1 ms", "321.3 ms", "324.4 ms", "327.6 ms",
    "330.7 ms", "333.9 ms", "337.0 ms", "340.2 ms", "343.3 ms", "346.5 ms", "349.6 ms", "352.8 ms",
    "355.9 ms", "359.1 ms", "362.2 ms", "365.4 ms", "368.5 ms", "371.7 ms", "374.8 ms", "378.0 ms",
    "381.1 ms", "384.3 ms", "387.4 ms", "390.6 ms", "393.7 ms", "396.9 ms", "400.0 ms"};

// pan direction
constexpr const char *kTextsPD[] = {
    "L<->R", "L->R", "L<-R", "Lturn", "Rturn", "L/R"};

// amplifier type
constexpr const char *kTextsAT[] = {
    "OFF", "STACK", "COMBO", "TUBE"};

// pitch in semitones
constexpr const char *kTextsPT[] = {
    "-24", "-23", "-22", "-21", "-20", "-19", "-18", "-17", "-16", "-15", "-14", "-13", "-12",
    "-11", "-10", "-9", "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", "0", "+1", "+2", "+3", "+4",
    "+5", "+6", "+7", "+8", "+9", "+10", "+11", "+12", "+13", "+14", "+15", "+16", "+17", "+18",
    "+19", "+20", "+21", "+22", "+23", "+24"};

// fine pitch in cents
constexpr const char *kTextsFN[] = {
    "-50", "-49", "-48", "-47", "-46", "-45", "-44", "-43", "-42", "-41", "-40", "-39", "-38",
    "-37", "-36", "-35", "-34", "-33", "-32", "-31", "-30", "-29", "-28", "-27", "-26", "-25",
    "-24", "-23", "-22", "-21", "-20", "-19", "-18", "-17", "-16", "-15", "-14", "-13", "-12",
    "-11", "-10", "-9", "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", "0", "+1", "+2", "+3", "+4",
    "+5", "+6", "+7", "+8", "+9", "+10", "+11", "+12", "+13", "+14", "+15", "+16", "+17", "+18",
    "+19", "+20", "+21", "+22", "+23", "+24", "+25", "+26", "+27", "+28", "+29", "+30", "+31",
    "+32", "+33", "+34", "+35", "+36", "+37", "+38", "+39", "+40", "+41", "+42", "+43", "+44",
    "+45", "+46", "+47", "+48", "+49", "+50"};

// pan
constexpr const char *kTextsPN[] = {
    "L63", "L62", "L61", "L60", "L59", "L58", "L57", "L56", "L55", "L54", "L53", "L52", "L51",
    "L50", "L49", "L48", "L47", "L46", "L45", "L44", "L43", "L42", "L41", "L40", "L39", "L38",
    "L37", "L36", "L35", "L34", "L33", "L32", "L31", "L30", "L29", "L28", "L27", "L26", "L25",
    "L24", "L23", "L22", "L21", "L20", "L19", "L18", "L17", "L16", "L15", "L14", "L13", "L12",
    "L11", "L10", "L09", "L08", "L07", "L06", "L05", "L04", "L03", "L02", "L01", "L=R", "R01",
    "R02", "R03", "R04", "R05", "R06", "R07", "R08", "R09", "R10", "R11", "R12", "R13", "R14",
    "R15", "R16", "R17", "R18", "R19", "R20", "R21", "R22", "R23", "R24", "R25", "R26", "R27",
    "R28", "R29", "R30", "R31", "R32", "R33", "R34", "R35", "R36", "R37", "R38", "R39", "R40",
    "R41", "R42", "R43", "R44", "R45", "R46", "R47", "R48", "R49", "R50", "R51", "R52", "R53",
    "R54", "R55", "R56", "R57", "R58", "R59", "R60", "R61", "R62", "R63"};

// attack time
constexpr const char *kTextsAK[] = {
    "1 ms", "2 ms", "3 ms", "4 ms", "5 ms", "6 ms", "7 ms", "8 ms", "9 ms", "10 ms", "12 ms",
    "14 ms", "16 ms", "18 ms", "20 ms", "23 ms", "26 ms", "30 ms", "35 ms", "40 ms"};

// release time
constexpr const char *kTextsRL[] = {
    "10 ms", "15 ms", "25 ms", "35 ms", "45 ms", "55 ms", "65 ms", "75 ms", "85 ms", "100 ms",
    "115 ms", "140 ms", "170 ms", "230 ms", "340 ms", "680 ms"};

// compressor threshold
constexpr const char *kTextsTH[] = {
    "-48 dB", "-47 dB", "-46 dB", "-45 dB", "-44 dB", "-43 dB", "-42 dB", "-41 dB", "-40 dB",
    "-39 dB", "-38 dB", "-37 dB", "-36 dB", "-35 dB", "-34 dB", "-33 dB", "-32 dB", "-31 dB",
    "-30 dB", "-29 dB", "-28 dB", "-27 dB", "-26 dB", "-25 dB", "-24 dB", "-23 dB", "-22 dB",
    "-21 dB", "-20 dB", "-19 dB", "-18 dB", "-17 dB", "-16 dB", "-15 dB", "-14 dB", "-13 dB",
    "-12 dB", "-11 dB", "-10 dB", "-9 dB", "-8 dB", "-7 dB", "-6 dB"};

// noise gate threshold
constexpr const char *kTextsTL[] = {
    "-72 dB", "-71 dB", "-70 dB", "-69 dB", "-68 dB", "-67 dB", "-66 dB", "-65 dB", "-64 dB",
    "-63 dB", "-62 dB", "-61 dB", "-60 dB", "-59 dB", "-58 dB", "-57 dB", "-56 dB", "-55 dB",
    "-54 dB", "-53 dB", "-52 dB", "-51 dB", "-50 dB", "-49 dB", "-48 dB", "-47 dB", "-46 dB",
    "-45 dB", "-44 dB", "-43 dB", "-42 dB", "-41 dB", "-40 dB", "-39 dB", "-38 dB", "-37 dB",
    "-36 dB", "-35 dB", "-34 dB", "-33 dB", "-32 dB", "-31 dB", "-30 dB"};

// ratio
constexpr const char *kTextsRA[] = {
    "1.0", "1.5", "2.0", "3.0", "5.0", "7.0", "10.0", "20.0"};

// variation connection
constexpr const char *kTextsCONNECT[] = {
    "INS", "SYS"};

// variation part
constexpr const char *kTextsPART[] = {
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16",
    "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32",
    "33", "34", "35", "36", "37", "38", "39", "40", "41", "42", "43", "44", "45", "46", "47", "48",
    "49", "50", "51", "52", "53", "54", "55", "56", "57", "58", "59", "60", "61", "62", "63", "64",
    "AD01", "AD02", "AD03", "AD04", "AD05", "AD06", "AD07", "AD08", "AD09", "AD10", "AD11", "AD12",
    "AD13", "AD14", "AD15", "AD16", "AD17", "AD18", "AD19", "AD20", "AD21", "AD22", "AD23", "AD24",
    "AD25", "AD26", "AD27", "AD28", "AD29", "AD30", "AD31", "AD32", "AD33", "AD34", "AD35", "AD36",
    "AD37", "AD38", "AD39", "AD40", "AD41", "AD42", "AD43", "AD44", "AD45", "AD46", "AD47", "AD48",
    "AD49", "AD50", "AD51", "AD52", "AD53", "AD54", "AD55", "AD56", "AD57", "AD58", "AD59", "AD60",
    "AD61", "AD62", "AD63", "OFF"};

} // namespace

// Counts come from sizeof at compile time, so adding or removing texts keeps them right. For the
// lists whose flag is false, valueText looks up value minus the slot minimum. This list has 70
// texts from 0.3 s to 25.0 s. Steps are 0.1 s to 5.0 s at index 47, then 0.5 s to 10.0 s at index
// 57, then 1 s to 21.0 s, and finally 25.0 s at index 69.
const DisplayList kListRT = {kTextsRT, sizeof kTextsRT / sizeof *kTextsRT, false};
// 64 texts, indices 0-63, where text n is 0.1 + n * 99.2 / 63 ms rounded to one decimal. For
// example, n = 10 gives 15.846, shown as 15.8 ms.
const DisplayList kListDS = {kTextsDS, sizeof kTextsDS / sizeof *kTextsDS, false};
// This is the only list flagged as indexed by value, so valueText uses the value itself and slots
// with different minimums share one text per value. Its 61 texts run from value 0 (THRU) to value
// 60 (20.0 kHz); for example, value 14 shows 100 Hz. Values above 60 fall back to the plain
// number.
const DisplayList kListFQ = {kTextsFQ, sizeof kTextsFQ / sizeof *kTextsFQ, true};
// 127 texts: D63>W at index 0, D=W at index 63 and D<W63 at index 126. A slot with minimum 1
// therefore shows D=W at value 64.
const DisplayList kListDW = {kTextsDW, sizeof kTextsDW / sizeof *kTextsDW, false};
// Same shape as the dry/wet list: 127 texts with E=R at index 63, so value minimum + 63 shows the
// balanced text.
const DisplayList kListER = {kTextsER, sizeof kTextsER / sizeof *kTextsER, false};
// 128 texts. Indices 0-100 run from 0.0 to 10.0 in steps of 0.1, and indices 101-127 climb
// unevenly to 50.0. Because the slot minimum is subtracted, a slot with a higher minimum starts
// further into this list only if its texts are laid out that way.
const DisplayList kListDO = {kTextsDO, sizeof kTextsDO / sizeof *kTextsDO, false};
// 127 texts from -63 to +63, with 0 at index 63. Text n is n - 63.
const DisplayList kListSG = {kTextsSG, sizeof kTextsSG / sizeof *kTextsSG, false};
// 105 texts: 0.5, 0.8 and 1.0 m, then 101 texts from 1.3 m rising about 0.282 m each, then 29.9 m.
// For example, index 13 = 3 + 10 steps, and 1.3 + 2.82 = 4.12 gives 4.1m.
const DisplayList kListRS = {kTextsRS, sizeof kTextsRS / sizeof *kTextsRS, false};
// 128 texts from 0.00 to 39.70 Hz. Steps are about 0.04 Hz up to index 64 (2.69 Hz) and then
// widen, so no simple formula rebuilds them.
const DisplayList kListLF = {kTextsLF, sizeof kTextsLF / sizeof *kTextsLF, false};
// 25 texts from -12 to +12 dB, with 0 dB at index 12, shown at value minimum + 12.
const DisplayList kListEG = {kTextsEG, sizeof kTextsEG / sizeof *kTextsEG, false};
// 111 texts from 1.0 to 12.0, where text n is 1.0 + n / 10. For example, index 19 shows 2.9.
const DisplayList kListWD = {kTextsWD, sizeof kTextsWD / sizeof *kTextsWD, false};
// Two texts; with a slot minimum of 0, value 0 shows MONO and value 1 shows STEREO, and any other
// value falls back to the number.
const DisplayList kListMS = {kTextsMS, sizeof kTextsMS / sizeof *kTextsMS, false};
// 121 texts from -180 to +180 deg in steps of 3 degrees. Text n is -180 + 3n, so 0 deg sits at
// index 60.
const DisplayList kListPH = {kTextsPH, sizeof kTextsPH / sizeof *kTextsPH, false};
// Three texts, LEFT, RIGHT and L & R, at indices 0-2 above the slot minimum.
const DisplayList kListIS = {kTextsIS, sizeof kTextsIS / sizeof *kTextsIS, false};
// Six texts at indices 0-5 above the slot minimum; values past index 5 show as numbers.
const DisplayList kListET = {kTextsET, sizeof kTextsET / sizeof *kTextsET, false};
// 45 texts, where text n is 0.1 + n * 6.9 / 44 rounded to one decimal. For example, n = 22 gives
// 3.55, shown as 3.6, and n = 44 gives 7.0.
const DisplayList kListSZ = {kTextsSZ, sizeof kTextsSZ / sizeof *kTextsSZ, false};
// Two texts, Type A at index 0 and Type B at index 1.
const DisplayList kListAB = {kTextsAB, sizeof kTextsAB / sizeof *kTextsAB, false};
// 128 texts, where text n is 0.1 + n * 399.9 / 127 ms. For example, n = 64 gives 201.62, shown as
// 201.6 ms, and n = 127 gives exactly 400.0 ms.
const DisplayList kListDL = {kTextsDL, sizeof kTextsDL / sizeof *kTextsDL, false};
// Six texts at indices 0-5 above the slot minimum.
const DisplayList kListPD = {kTextsPD, sizeof kTextsPD / sizeof *kTextsPD, false};
// Four texts, with OFF at index 0, so a slot with minimum 0 shows OFF at value 0.
const DisplayList kListAT = {kTextsAT, sizeof kTextsAT / sizeof *kTextsAT, false};
// 49 texts from -24 to +24, with 0 at index 24. Text n is n - 24.
const DisplayList kListPT = {kTextsPT, sizeof kTextsPT / sizeof *kTextsPT, false};
// 101 texts from -50 to +50, with 0 at index 50. Text n is n - 50.
const DisplayList kListFN = {kTextsFN, sizeof kTextsFN / sizeof *kTextsFN, false};
// 127 texts from L63 through L=R at index 63 to R63. kPan in kXgBlockParams refers to this list.
const DisplayList kListPN = {kTextsPN, sizeof kTextsPN / sizeof *kTextsPN, false};
// 20 texts. Indices 0-9 run from 1 to 10 ms in 1 ms steps, and the rest widen to 40 ms at index
// 19.
const DisplayList kListAK = {kTextsAK, sizeof kTextsAK / sizeof *kTextsAK, false};
// 16 unevenly spaced texts from 10 ms to 680 ms, so each index must be read from the table.
const DisplayList kListRL = {kTextsRL, sizeof kTextsRL / sizeof *kTextsRL, false};
// 43 texts from -48 to -6 dB, where text n is -48 + n dB.
const DisplayList kListTH = {kTextsTH, sizeof kTextsTH / sizeof *kTextsTH, false};
// 43 texts from -72 to -30 dB, where text n is -72 + n dB.
const DisplayList kListTL = {kTextsTL, sizeof kTextsTL / sizeof *kTextsTL, false};
// Eight unevenly spaced texts from 1.0 to 20.0.
const DisplayList kListRA = {kTextsRA, sizeof kTextsRA / sizeof *kTextsRA, false};
// Two texts, INS and SYS. The CONNECT slot in the third row of kXgBlockParams refers to this list.
const DisplayList kListCONNECT = {kTextsCONNECT, sizeof kTextsCONNECT / sizeof *kTextsCONNECT, false};
// 128 texts: 01-64 at indices 0-63, AD01-AD63 at indices 64-126, and OFF at index 127.
const DisplayList kListPART = {kTextsPART, sizeof kTextsPART / sizeof *kTextsPART, false};

} // namespace tonalis
