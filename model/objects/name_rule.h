#pragma once
// The name rule (entry_names.h) for what comes from outside and for names that refer: the
// texts that name an entry by reference are stored as the names they refer to are, and a
// project read from a file, imported or pasted is brought under the rule once, before it
// is shown. Each returns whether it changed anything.
class VTRProcedure;
class VTRProject;
class VTRTask;
class VTRWorkspace;

namespace vtr {

// The procedure a 子流 or 辅流 task calls ("Name" and "ProcName"), and the groups and roles
// any task names.
bool TakeReferenceRule(VTRTask& task);
// Every task's references; the list of called names follows.
bool TakeReferenceRule(VTRProcedure& procedure);

// Names are trimmed. A twin procedure (one whose name another holds, ignoring case) takes
// the " Copy" name an import beside it would take, and a call that found it (by its name
// as stored, ignoring case) calls its new name; a blank or twin group or role is left out,
// as a list import leaves it. Names already stored by the rule come first, so that one of
// them never gives way to one trimmed into it.
bool TakeNameRule(VTRProject& project);
// The workspace's own name and its projects' names, a twin project named as a pasted copy
// is; what is in each project is left to TakeNameRule when it is shown.
bool TakeProjectNames(VTRWorkspace& workspace);

}  // namespace vtr
