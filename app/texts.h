#pragma once

// What the program says to the user, in one list. Texts that users and other
// programs have known for years stay exactly as they are, oddities included.
namespace jostlebar::texts {

inline constexpr wchar_t kApplicationTitle[] = L"Jostlebar";
// The launcher window's title: the name under which scripts find it.
inline constexpr wchar_t kLauncherTitle[] = L"Form1";
inline constexpr wchar_t kSettingsTitle[] = L"Jostlebar設定";
inline constexpr wchar_t kItemSettingsTitle[] = L"アイテム設定";

// Menu commands. A caption "-" is a separator.
inline constexpr wchar_t kSeparator[] = L"-";
inline constexpr wchar_t kPopUpOff[] = L"表示を無効にする";
inline constexpr wchar_t kSettingsCommand[] = L"設定";
inline constexpr wchar_t kVersionCommand[] = L"バージョン";
inline constexpr wchar_t kHelpCommand[] = L"ヘルプ";
inline constexpr wchar_t kExitCommand[] = L"終了";
inline constexpr wchar_t kItemSettingsCommand[] = L"アイテム設定";
inline constexpr wchar_t kDeleteItemCommand[] = L"アイテム削除";
inline constexpr wchar_t kMinimizeCommand[] = L"最小化";

// The version box: this, then the version.
inline constexpr wchar_t kVersionPrefix[] = L"Jostlebar バージョン ";
// The help document beside the executable.
inline constexpr wchar_t kHelpFile[] = L"jb.htm";

inline constexpr wchar_t kMillisecondsSuffix[] = L"ms";
inline constexpr wchar_t kPixelsSuffix[] = L"dpi";

// The settings dialog: each slider's name and the words at its two ends.
inline constexpr wchar_t kShakeSpeed[] = L"振る速度";
inline constexpr wchar_t kFast[] = L"速い";
inline constexpr wchar_t kSlow[] = L"遅い";
inline constexpr wchar_t kTravel[] = L"移動量";
inline constexpr wchar_t kSmall[] = L"小さい";
inline constexpr wchar_t kLarge[] = L"大きい";
inline constexpr wchar_t kVerticalWander[] = L"Y軸動き";
inline constexpr wchar_t kSettingsBanner[] = L"Jostlebar";
inline constexpr wchar_t kApply[] = L"変更";

// The item settings dialog.
inline constexpr wchar_t kAssignedFile[] = L"割り当てファイル";
inline constexpr wchar_t kWorkingDirectory[] = L"実行時ディレクトリ";
inline constexpr wchar_t kBrowse[] = L"参照";
inline constexpr wchar_t kRegister[] = L"登録";
inline constexpr wchar_t kCancel[] = L"キャンセル";
inline constexpr wchar_t kDelete[] = L"削除";
// The file dialog's one filter: its own description.
inline constexpr wchar_t kProgramFilter[] = L"*.exe";
inline constexpr wchar_t kSelectDirectory[] = L"ディレクトリの選択";

// A launch whose path is gone: the path, then this.
inline constexpr wchar_t kNoSuchFileOrFolder[] = L"というファイルもフォルダも存在しません。";
// A launch whose working directory is gone: before and after the folder.
inline constexpr wchar_t kFolderBefore[] = L"フォルダ";
inline constexpr wchar_t kFolderGoneRemoveSetting[] = L"は存在しません。この設定を削除しますか？";
inline constexpr wchar_t kDropOneFileOnly[] = L"ファイルは１つだけドロップして下さい。";

// Follows the configuration file's path.
inline constexpr wchar_t kCannotWrite[] = L" に書き込めません";

// The free-resources probe's errors. "Faild" is kept as it has always read.
inline constexpr wchar_t kNoUserModule[] = L"Faild to call User.exe";
inline constexpr wchar_t kNoResourceFunction[] = L"Faild to call function";
inline constexpr wchar_t kNoKernel[] = L"Faild to call Kernel32.dll";
inline constexpr wchar_t kNoThunk[] = L"Faild to call QT_Thunk";

}  // namespace jostlebar::texts
